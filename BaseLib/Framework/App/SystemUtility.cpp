/*
 * Holds process-wide helpers: a device description, app id and version checks, pausing, and
 * screenshots with optional code pictures stamped in the corners. Pausing and both screenshot
 * paths work on shared state, namely the saved time scales, the file counter and the screen set
 * through SetScreen, which must be in place before a capture can succeed. Screenshot failures are
 * caught and written to the log instead of reaching the caller. ResetState puts all of this state
 * back to its starting values and drops the subscribers of SnapshotCompleted.
 */
#include "BaseLib/Framework/App/SystemUtility.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Common/Verify.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/DeviceInfo.h"
#include "Engine/Platform/InstalledApps.h"
#include "Engine/Platform/SystemLanguage.h"
#include "Engine/Tween/TweenManager.h"

namespace Vunel::BaseLib::Framework {

namespace {

void WriteError(std::exception_ptr error, std::string_view site) {
    Common::LogWriter::Write(Engine::Debug::DescribeException(error) + "\n  at " + std::string(site));
}

// A bare file name has an empty parent path and needs no directory, so nothing is created for it.
// Directories that exist already are not an error; a real failure throws, which Snapshot catches
// and logs.
void CreateDirectoryOf(const std::filesystem::path& file) {
    std::filesystem::path directory = file.parent_path();
    if (!directory.empty()) std::filesystem::create_directories(directory);
}

}  // namespace

std::string SystemUtility::GetDeviceInfo() {
    const Engine::DeviceInfo device = Engine::DeviceInfo::Current();
    std::string block = "Title:DeviceInfo:";
    // The line break goes in front of each entry, so the block ends without a trailing one.
    auto line = [&](std::string_view label, const std::string& value) {
        block += '\n';
        block += label;
        block += value;
    };
    line("deviceModel:", device.DeviceModel);
    line("deviceType:", device.DeviceType);
    line("operatingSystem:", device.OperatingSystem);
    line("processorType:", device.ProcessorType);
    line("graphicsShaderLevel:", std::to_string(device.GraphicsShaderLevel));
    line("graphicsDeviceVersion:", device.GraphicsDeviceVersion);
    line("graphicsMemorySize(M):", std::to_string(device.GraphicsMemorySize));
    line("maxTextureSize:", std::to_string(device.MaxTextureSize));
    line("systemMemorySize:", std::to_string(device.SystemMemorySize));
    line("engineVersion:", Engine::AppInfo::GetEngineVersion());
    line("systemLanguage:", std::string(Engine::GetSystemLanguageName(Engine::SystemLanguageInfo::Get())));
    return block;
}

std::optional<std::string> SystemUtility::GetBundleIdKey() { return GetBundleIdKey(Engine::AppInfo::GetIdentifier()); }

std::optional<std::string> SystemUtility::GetBundleIdKey(std::string_view appId) {
    if (!Common::StringEx::IsValid(appId)) return std::nullopt;
    std::size_t dot = appId.rfind('.');
    // Keeps what follows the last dot: "com.example.game" gives "game", and an id without a dot is
    // returned whole. An id that ends in a dot gives an empty string, not nullopt.
    return std::string(dot == std::string_view::npos ? appId : appId.substr(dot + 1));
}

bool SystemUtility::IsEarlierVersion(std::string_view versionNow, std::string_view versionTarget) {
    if (versionNow.empty() || versionTarget.empty()) return true;
    // At least one '.' is at least two parts.
    if (versionNow.find('.') == std::string_view::npos || versionTarget.find('.') == std::string_view::npos)
        return true;
    // Whole-text order. For digits and dots a culture's order is the character order ('.' before
    // the digits), which is what an ordinal comparison gives without a locale library.
    return versionNow.compare(versionTarget) < 0;
}

void SystemUtility::PauseGame(bool isPause) {
    if (isPause) {
        // Paused already: the saved scales are the running ones; saving again would keep zeros.
        if (!s_IsPaused) {
            s_TimeScale = Engine::Time::GetTimeScale();
            s_TweenTimeScale = Engine::TweenManager::GetTimeScale();
        }
        Engine::Time::SetTimeScale(0.0f);
        Engine::TweenManager::SetTimeScale(0.0f);
        s_IsPaused = true;
    } else if (s_IsPaused) {
        // Resuming puts back the scales saved by the first pause: with a time scale of 1.5, two
        // pauses and one resume end at 1.5. Scales changed during the pause are overwritten here,
        // and a resume without a pause changes nothing.
        Engine::Time::SetTimeScale(s_TimeScale);
        Engine::TweenManager::SetTimeScale(s_TweenTimeScale);
        s_IsPaused = false;
    }
}

void SystemUtility::Snapshot(const std::string& directory) {
    try {
        if (!s_Screen) throw std::runtime_error("SystemUtility.Snapshot: no screen to capture");
        std::filesystem::create_directories(directory);
        // Joined, not concatenated: a directory given without its trailing '/' still gets the
        // file inside it.
        const std::string name = "Shot_" + std::to_string(m_ShotIndex++) + ".png";
        // The counter has already moved on, so a capture that throws here still uses up its
        // number. A missing screen throws earlier and uses none.
        s_Screen->CaptureScreenshot((std::filesystem::path(directory) / name).string());
    } catch (...) {
        WriteError(std::current_exception(), "SystemUtility.Snapshot");
    }
}

// Copies code into the bottom left or right corner of shot, replacing the pixels there without
// blending. The caller must have checked that shot.Pixels holds Width times Height entries,
// because the writes rely on it.
void SystemUtility::StampBottomCorner(SnapshotImage& shot, const SnapshotImage& code, bool right) {
    // Both pictures are bottom row first, so pixel k of the code sits at (k mod w, k div w).
    const int left = right ? shot.Width - code.Width : 0;
    // Bounded by both the stated size and the pixels really present, so a short buffer is not read
    // past its end. A zero or negative width makes the count 0, which also keeps the loop from
    // dividing by zero.
    const std::size_t count =
        std::min(code.Pixels.size(), static_cast<std::size_t>(std::max(code.Width, 0)) *
                                         static_cast<std::size_t>(std::max(code.Height, 0)));
    for (std::size_t k = 0; k < count; ++k) {
        // With a shot 100 wide and a code 20 wide on the right, left is 80; pixel k = 25 lands at
        // x = 85, y = 1, index 185. A code wider than the shot makes left negative, and the
        // columns with x below 0 are skipped.
        const int x = left + static_cast<int>(k % static_cast<std::size_t>(code.Width));
        const int y = static_cast<int>(k / static_cast<std::size_t>(code.Width));
        if (x < 0 || x >= shot.Width || y >= shot.Height) continue;  // a code wider or taller than the screen
        shot.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width) + static_cast<std::size_t>(x)] =
            code.Pixels[k];
    }
}

// The parameters are taken by value because the coroutine suspends at once: references could
// dangle by the time it resumes, and the shared pointers keep both pictures alive until they are
// stamped.
Engine::Task<void> SystemUtility::Snapshot(std::string fullPath, std::shared_ptr<const SnapshotImage> iOSQRCode,
                                           std::shared_ptr<const SnapshotImage> androidQRCode) {
    co_await Engine::Tasks::EndOfFrame();
    try {
        if (!Common::Verify::IsStringValid(fullPath)) co_return;
        CreateDirectoryOf(fullPath);
        if (!s_Screen) throw std::runtime_error("SystemUtility.Snapshot: no screen to read");
        std::optional<SnapshotImage> shot = s_Screen->ReadScreen();
        // The pixel count must match the dimensions exactly, since StampBottomCorner computes its
        // indices from them.
        if (!shot || shot->Width <= 0 || shot->Height <= 0 ||
            shot->Pixels.size() != static_cast<std::size_t>(shot->Width) * static_cast<std::size_t>(shot->Height))
            throw std::runtime_error("SystemUtility.Snapshot: the screen could not be read");
        if (iOSQRCode) StampBottomCorner(*shot, *iOSQRCode, false);
        // Stamped second, so where the two pictures overlap on a narrow screen this one stays
        // visible.
        if (androidQRCode) StampBottomCorner(*shot, *androidQRCode, true);
        if (!s_Screen->WritePng(*shot, fullPath))
            throw std::runtime_error("SystemUtility.Snapshot: cannot write " + fullPath);
    } catch (...) {
        WriteError(std::current_exception(), "SystemUtility.Snapshot");
        co_return;
    }
    // Reached only after the file was written; an invalid path or any failure returns earlier
    // without raising. It stands outside the try, so an exception leaving Raise is not logged as a
    // snapshot failure.
    SnapshotCompleted.Raise();
}

bool SystemUtility::IsAppInstalled(std::string_view bundleID) {
    if (!Common::StringEx::IsValid(bundleID)) return false;
    return Engine::InstalledApps::IsInstalled(bundleID);
}

// Only the pointer is kept and nothing here deletes it, so the screen must outlive its use,
// including a Snapshot still waiting for the end of its frame. Null makes later snapshots log an
// error.
void SystemUtility::SetScreen(ISnapshotScreen* screen) { s_Screen = screen; }

const Engine::StateReset SystemUtility::s_Reset{Engine::ResetStage::Framework, &SystemUtility::ResetState};

// Forgets a pause without touching the engine's own time scales, so a PauseGame(false) after it
// does nothing. File numbering starts again at Shot_0.png, and the screen and event subscribers
// have to be set anew.
void SystemUtility::ResetState() {
    s_IsPaused = false;
    s_TimeScale = 1.0f;
    s_TweenTimeScale = 1.0f;
    m_ShotIndex = 0;
    s_Screen = nullptr;
    SnapshotCompleted.Clear();
}

}  // namespace Vunel::BaseLib::Framework
