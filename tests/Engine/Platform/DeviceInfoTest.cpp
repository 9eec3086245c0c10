/*
 * Checks two halves of the device description: static parsers that take the text of Linux system
 * files as strings, and Current(), which returns a snapshot built from process-wide state.
 * Graphics details are pushed in through SetGraphics, an override replaces the answer, and
 * ResetProcessState brings back the starting graphics.
 */
#include <gtest/gtest.h>

#include "Engine/Platform/DeviceInfo.h"

#include "Engine/Core/StateReset.h"

namespace {

using Engine::DeviceInfo;

TEST(DeviceInfo, SystemFileParsers) {
    // Found by key, not by position: 16303144 kB / 1024 = 15921.04, reported as 15921. Unreadable
    // or absent numbers give 0.
    EXPECT_EQ(DeviceInfo::ParseMemTotalMegabytes("MemFree:  1000 kB\nMemTotal:       16303144 kB\n"), 15921);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMegabytes("MemTotal: garbage\n"), 0);
    EXPECT_EQ(DeviceInfo::ParseMemTotalMegabytes(""), 0);

    // The first "model name" wins over later cores, and the value keeps its inner spaces and "@".
    EXPECT_EQ(DeviceInfo::ParseCpuModel("processor\t: 0\nvendor_id\t: X\nmodel name\t: Test CPU @ 3.00GHz\n"
                                        "model name\t: second\n"),
              "Test CPU @ 3.00GHz");
    EXPECT_EQ(DeviceInfo::ParseCpuModel("Processor\t: ARMv7\nHardware\t: Board\n"), "ARMv7");
    EXPECT_EQ(DeviceInfo::ParseCpuModel("flags: fpu\n"), "");

    EXPECT_EQ(DeviceInfo::ParseOsPrettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(DeviceInfo::ParseOsPrettyName("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(DeviceInfo::ParseOsPrettyName("ID=x"), "");
}

TEST(DeviceInfo, SystemAnswerWithGraphicsFromRenderLayer) {
    DeviceInfo info = DeviceInfo::Current();
    EXPECT_EQ(info.DeviceType, "Desktop");
    EXPECT_TRUE(info.OperatingSystem.starts_with("Linux ")) << info.OperatingSystem;
    EXPECT_FALSE(info.DeviceModel.empty());
    EXPECT_GT(info.SystemMemorySize, 0);
    EXPECT_EQ(info.GraphicsDeviceVersion, "Null");

    DeviceInfo::SetGraphics({.ShaderLevel = 30, .DeviceName = "Software", .DeviceVersion = "SDL software",
                             .MemorySize = 256, .MaxTextureSize = 16384});
    // The earlier snapshot is a separate object, so it must be fetched again to show the new
    // graphics.
    info = DeviceInfo::Current();
    EXPECT_EQ(info.GraphicsShaderLevel, 30);
    EXPECT_EQ(info.GraphicsDeviceVersion, "SDL software");
    EXPECT_EQ(info.MaxTextureSize, 16384);

    DeviceInfo fixed;
    fixed.DeviceModel = "Fake";
    DeviceInfo::SetOverride(fixed);
    EXPECT_EQ(DeviceInfo::Current().DeviceModel, "Fake");
    Engine::ResetProcessState();
    // "SDL software" must not outlive the reset.
    EXPECT_EQ(DeviceInfo::Current().GraphicsDeviceVersion, "Null");
}

}  // namespace
