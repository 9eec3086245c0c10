#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Framework/App/Net.h"
#include "BaseLib/Framework/App/SystemUtility.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/DeviceInfo.h"
#include "Engine/Platform/InstalledApps.h"
#include "Engine/Platform/Reachability.h"
#include "Engine/Platform/SystemLanguage.h"
#include "Engine/Tween/TweenManager.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color32;
using Vunel::BaseLib::Framework::ISnapshotScreen;
using Vunel::BaseLib::Framework::Net;
using Vunel::BaseLib::Framework::SnapshotImage;
using Vunel::BaseLib::Framework::SystemUtility;

// A screen of numbered pixels that records what it is asked to write.
class FakeScreen final : public ISnapshotScreen {
public:
    // 4 x 3 lets both small codes of the corner test fit side by side, and is smaller than the 6 x
    // 5 code of the clipping test.
    int Width = 4, Height = 3;
    bool CanRead = true;
    std::vector<std::string> Captured;
    std::vector<std::pair<std::string, SnapshotImage>> Written;

    void CaptureScreenshot(const std::string& path) override { Captured.push_back(path); }
    std::optional<SnapshotImage> ReadScreen() override {
        if (!CanRead) return std::nullopt;
        // The 12 pixels are value-initialised and so equal Color32{}; a pixel that differs later
        // was stamped by the code under test.
        SnapshotImage image{Width, Height, std::vector<Color32>(static_cast<std::size_t>(Width * Height))};
        return image;
    }
    // Creates neither file nor directory, so a directory found afterwards was made by
    // SystemUtility.
    bool WritePng(const SnapshotImage& image, const std::string& path) override {
        Written.emplace_back(path, image);
        return true;
    }
};

class SystemUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemUtility::SetScreen(&m_Screen);
        Vunel::BaseLib::Common::LogWriter::SetSink([this](const std::string& e) { m_Errors.push_back(e); });
        // The process id keeps test processes running side by side apart. Tests of one process
        // share the name, so the directory is removed before and after each; remove_all on a
        // missing path is no error.
        m_Dir = fs::temp_directory_path() / ("systemutility-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
    }
    void TearDown() override {
        // The screen and the sink are this fixture's: they go with it.
        SystemUtility::SetScreen(nullptr);
        Vunel::BaseLib::Common::LogWriter::SetSink(nullptr);
        fs::remove_all(m_Dir);
    }

    FakeScreen m_Screen;
    std::vector<std::string> m_Errors;
    fs::path m_Dir;
};

TEST_F(SystemUtilityTest, DeviceInfoBlockIsTwelveLabelledLines) {
    Engine::DeviceInfo device;
    device.DeviceModel = "Model X (Maker)";
    device.DeviceType = "Desktop";
    device.OperatingSystem = "Linux 6.1 Debian 64bit";
    device.ProcessorType = "Cpu 3GHz";
    device.GraphicsShaderLevel = 30;
    device.GraphicsDeviceVersion = "SDL 2";
    device.GraphicsMemorySize = 512;
    device.MaxTextureSize = 8192;
    device.SystemMemorySize = 16000;
    Engine::DeviceInfo::SetOverride(device);
    Engine::SystemLanguageInfo::SetOverride(Engine::SystemLanguage::Chinese);

    // The title counts as one of the twelve lines, and the last line has no newline. The engine
    // version is read from AppInfo, so a new version does not break the test.
    EXPECT_EQ(SystemUtility::GetDeviceInfo(),
              "Title:DeviceInfo:\n"
              "deviceModel:Model X (Maker)\n"
              "deviceType:Desktop\n"
              "operatingSystem:Linux 6.1 Debian 64bit\n"
              "processorType:Cpu 3GHz\n"
              "graphicsShaderLevel:30\n"
              "graphicsDeviceVersion:SDL 2\n"
              "graphicsMemorySize(M):512\n"
              "maxTextureSize:8192\n"
              "systemMemorySize:16000\n"
              "engineVersion:" + Engine::AppInfo::GetEngineVersion() + "\n"
              "systemLanguage:Chinese");
}

TEST_F(SystemUtilityTest, BundleIdKeyAndVersionComparisonTables) {
    // The key is the text after the last dot, or the whole id without one. A trailing dot gives an
    // empty key, while an empty or blank id gives nullopt, so callers have to tell the two apart.
    EXPECT_EQ(SystemUtility::GetBundleIdKey(), "fuserelay");
    EXPECT_EQ(SystemUtility::GetBundleIdKey("a.b.c"), "c");
    EXPECT_EQ(SystemUtility::GetBundleIdKey("nodots"), "nodots");
    EXPECT_EQ(SystemUtility::GetBundleIdKey("com.vunel."), "");
    EXPECT_EQ(SystemUtility::GetBundleIdKey(""), std::nullopt);
    EXPECT_EQ(SystemUtility::GetBundleIdKey("  "), std::nullopt);

    struct Case { const char* now; const char* target; bool earlier; };
    // The rows fix results that differ from comparing the parts as numbers: "1.10" is earlier than
    // "1.9", as it sorts first as text, while "2.0" is not earlier than "10.0". Equal versions are
    // not earlier, and an empty string on either side gives true.
    const Case cases[] = {
        {"1.2", "1.10", false}, {"1.0", "1.0", false}, {"1.0", "1.1", true},   {"2", "1.0", true},
        {"", "1.0", true},      {"1.0", "", true},     {"1.10", "1.9", true},  {"1.0", "1.0.1", true},
        {"1.0.1", "1.0", false}, {"2.0", "10.0", false}, {"1.", "1.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemUtility::IsEarlierVersion(c.now, c.target), c.earlier) << c.now << " vs " << c.target;
}

TEST_F(SystemUtilityTest, PauseSavesScalesOnceAndResumeRestoresThem) {
    // Two different scales, neither of them 1, so a resume that mixed them up or fell back to 1
    // would show.
    Engine::Time::SetTimeScale(0.6f);
    Engine::TweenManager::SetTimeScale(1.5f);

    SystemUtility::PauseGame(false);  // resume without a pause: nothing
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.6f);

    SystemUtility::PauseGame(true);
    EXPECT_TRUE(SystemUtility::IsPaused());
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f);
    EXPECT_EQ(Engine::TweenManager::GetTimeScale(), 0.0f);

    SystemUtility::PauseGame(true);  // the second pause must not save the zeros
    SystemUtility::PauseGame(false);
    EXPECT_FALSE(SystemUtility::IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.6f);
    EXPECT_FLOAT_EQ(Engine::TweenManager::GetTimeScale(), 1.5f);

    Engine::Time::SetTimeScale(1.0f);
    SystemUtility::PauseGame(false);  // already resumed: the scale set since stays
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}

TEST_F(SystemUtilityTest, DirectorySnapshotsAreNumberedInsideTheDirectory) {
    const std::string dir = (m_Dir / "Shots").string();  // no trailing separator
    SystemUtility::Snapshot(dir);
    SystemUtility::Snapshot(dir + "/");
    EXPECT_TRUE(fs::is_directory(dir));
    ASSERT_EQ(m_Screen.Captured.size(), 2u);
    // The fake writes no file, so the number moves from 0 to 1 without a Shot_0.png on disk. Both
    // spellings of the directory share one count.
    EXPECT_EQ(m_Screen.Captured[0], dir + "/Shot_0.png");
    EXPECT_EQ(m_Screen.Captured[1], dir + "/Shot_1.png");

    SystemUtility::SetScreen(nullptr);
    SystemUtility::Snapshot(dir);
    // Exactly one error: the snapshot without a screen logged it, and the two before logged
    // nothing.
    EXPECT_EQ(m_Errors.size(), 1u);
}

TEST_F(SystemUtilityTest, CodeSnapshotWaitsForEndOfFrameAndStampsBothCorners) {
    int completed = 0;
    SystemUtility::SnapshotCompleted.Add([&] { ++completed; });
    const Color32 a{1, 0, 0, 255}, b{2, 0, 0, 255}, c{3, 0, 0, 255}, d{4, 0, 0, 255};
    // 2 x 1 and 1 x 2 codes: a transposing copy would put them the wrong way round.
    auto ios = std::make_shared<SnapshotImage>(SnapshotImage{2, 1, {a, b}});
    auto android = std::make_shared<SnapshotImage>(SnapshotImage{1, 2, {c, d}});
    const std::string path = (m_Dir / "Share" / "shot.png").string();

    Engine::Tasks::Run(SystemUtility::Snapshot(path, ios, android));
    EXPECT_TRUE(m_Screen.Written.empty());  // not before the frame is drawn
    Engine::TaskScheduler::ResumeEndOfFrame();

    ASSERT_EQ(m_Screen.Written.size(), 1u);
    EXPECT_EQ(m_Screen.Written[0].first, path);
    EXPECT_TRUE(fs::is_directory(m_Dir / "Share"));
    const SnapshotImage& shot = m_Screen.Written[0].second;
    auto at = [&](int x, int y) { return shot.Pixels[static_cast<std::size_t>(y * shot.Width + x)]; };
    // The first code starts at x 0. The second ends at the right edge, so its single column lies
    // at x = 4 - 1 = 3 and covers rows 0 and 1. A transposed first code would have put b at (0,
    // 1), which must still be untouched.
    EXPECT_EQ(at(0, 0), a);
    EXPECT_EQ(at(1, 0), b);
    EXPECT_EQ(at(3, 0), c);
    EXPECT_EQ(at(3, 1), d);
    EXPECT_EQ(at(0, 1), Color32{});
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(SystemUtilityTest, CodeSnapshotFailuresAreLoggedAndRaiseNothing) {
    int completed = 0;
    SystemUtility::SnapshotCompleted.Add([&] { ++completed; });
    // A code larger than the screen is clipped, not written out of bounds.
    auto huge = std::make_shared<SnapshotImage>(
        SnapshotImage{6, 5, std::vector<Color32>(30, Color32{9, 9, 9, 255})});
    Engine::Tasks::Run(SystemUtility::Snapshot((m_Dir / "big.png").string(), huge, huge));
    // Both tasks are started before one resume, so the counts of 1 below show that the empty path
    // added neither a write nor an event.
    Engine::Tasks::Run(SystemUtility::Snapshot("", nullptr, nullptr));  // empty path: nothing at all
    Engine::TaskScheduler::ResumeEndOfFrame();
    EXPECT_EQ(m_Screen.Written.size(), 1u);
    EXPECT_EQ(completed, 1);

    m_Screen.CanRead = false;
    // No codes are passed, so the unreadable screen is the one cause of failure. The completed
    // count stays at the 1 of the earlier snapshot.
    Engine::Tasks::Run(SystemUtility::Snapshot((m_Dir / "none.png").string(), nullptr, nullptr));
    Engine::TaskScheduler::ResumeEndOfFrame();
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("could not be read"), std::string::npos);
}

TEST_F(SystemUtilityTest, InstalledAppsAndReachability) {
    EXPECT_TRUE(SystemUtility::IsAppInstalled("com.vunel.fuserelay"));
    EXPECT_FALSE(SystemUtility::IsAppInstalled("com.vunel.notthere"));
    EXPECT_FALSE(SystemUtility::IsAppInstalled(" "));
    // The same id was refused a moment ago, so the answer has to be looked up again and not
    // remembered.
    Engine::InstalledApps::SetInstalled("com.vunel.notthere", true);
    EXPECT_TRUE(SystemUtility::IsAppInstalled("com.vunel.notthere"));

    using Engine::NetworkReachability;
    struct Case { NetworkReachability reach; bool available; bool wifi; };
    // A carrier connection counts as available but not as wifi; the local network counts as both.
    const Case cases[] = {
        {NetworkReachability::NotReachable, false, false},  // airplane mode
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true, true},
    };
    for (const Case& c : cases) {
        Engine::Reachability::SetOverride(c.reach);
        EXPECT_EQ(Net::IsAvailable(), c.available) << static_cast<int>(c.reach);
        EXPECT_EQ(Net::IsWifiReachable(), c.wifi) << static_cast<int>(c.reach);
    }
}

}  // namespace
