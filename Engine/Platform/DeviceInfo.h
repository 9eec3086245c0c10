#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What the platform tells about the machine, as device reports print it. Read from the system
// once (uname, /proc, /sys, /etc/os-release); the graphics fields stay at their "no renderer"
// values until the render layer fills them with SetGraphics.
struct DeviceInfo {
    std::string DeviceModel;     // "<product> (<vendor>)" from DMI, else "PC"
    std::string DeviceName;      // host name
    std::string DeviceType = "Desktop";  // "Unknown", "Handheld", "Console" or "Desktop"
    std::string OperatingSystem; // "Linux <release> <distribution> <bits>bit"
    std::string ProcessorType;
    int ProcessorCount = 0;
    int SystemMemorySize = 0;    // megabytes
    int GraphicsShaderLevel = 0;
    std::string GraphicsDeviceName = "Null Device";
    std::string GraphicsDeviceVersion = "Null";
    int GraphicsMemorySize = 0;  // megabytes
    int MaxTextureSize = 0;

    struct Graphics {
        int ShaderLevel = 0;
        std::string DeviceName;
        std::string DeviceVersion;
        int MemorySize = 0;
        int MaxTextureSize = 0;
    };

    // Thread-safe snapshot: the override when set, else the system's answer with the graphics
    // fields from SetGraphics.
    static DeviceInfo Current();
    static void SetGraphics(Graphics graphics);
    // Tests: a fixed answer (nullopt returns to the system's).
    static void SetOverride(std::optional<DeviceInfo> info);

    // Parsers of the system files, exposed for tests; each answers its default for text it
    // cannot read.
    static int ParseMemTotalMegabytes(std::string_view meminfo);        // 0
    static std::string ParseCpuModel(std::string_view cpuinfo);         // ""
    static std::string ParseOsPrettyName(std::string_view osRelease);   // ""
};

}  // namespace Engine
