#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BaseLib/Framework/App/SystemUtilityScreen.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

enum class DeviceModel : std::int32_t { None = 0, AndroidPhone = 1, AndroidPad = 2, iPhone = 3, iPad = 4, iPadMini = 5 };

// Device services for the framework: the device block of error reports, the short app key,
// version comparison, the game-wide pause, screenshots and the installed-app query. Frame-loop
// thread, except GetDeviceInfo and GetBundleIdKey (any thread).
class SystemUtility {
public:
    // Raised when Snapshot(fullPath, ...) has written its file.
    static constinit inline Engine::Event<> SnapshotCompleted{"SystemUtility.SnapshotCompleted"};

    // Twelve lines, "\n" between them and none at the end: "Title:DeviceInfo:", then
    // "deviceModel:", "deviceType:", "operatingSystem:", "processorType:", "graphicsShaderLevel:",
    // "graphicsDeviceVersion:", "graphicsMemorySize(M):", "maxTextureSize:", "systemMemorySize:",
    // "engineVersion:", "systemLanguage:", each label followed at once by its value.
    static std::string GetDeviceInfo();

    // The last '.'-separated part of the id ("c" of "a.b.c"; the whole id without a dot; "" for
    // an id ending in '.'); nullopt for text that is not valid. The no-argument form uses the
    // running app's identifier.
    static std::optional<std::string> GetBundleIdKey();
    static std::optional<std::string> GetBundleIdKey(std::string_view appId);

    static DeviceModel GetDeviceModel() { return DeviceModel::None; }

    // True when either text is empty or has fewer than two '.'-separated parts; otherwise whether
    // versionNow sorts before versionTarget as whole texts (character order, not part by part:
    // "1.10" is earlier than "1.9", "1.0" earlier than "1.0.1").
    static bool IsEarlierVersion(std::string_view versionNow, std::string_view versionTarget);

    // true: saves the game and tween time scales and sets both to 0; false: restores them if a
    // pause is in force. A second pause keeps the scales saved by the first, so the resume
    // brings back the speeds from before the first pause.
    static void PauseGame(bool isPause);
    static bool IsPaused() { return s_IsPaused; }

    // Asks the screen to write "<directory>/Shot_<n>.png" at the end of the frame, n counting from
    // 0 in each run; the directory is created when missing. Failures go to the error log.
    static void Snapshot(const std::string& directory);
    // A routine: after the frame is drawn, reads the screen, stamps the two code images into its
    // bottom-left and bottom-right corners (clipped to the screen), writes the PNG to fullPath and
    // raises SnapshotCompleted. An empty path does nothing; failures go to the error log and
    // raise nothing.
    static Engine::Task<void> Snapshot(std::string fullPath, std::shared_ptr<const SnapshotImage> iOSQRCode,
                                       std::shared_ptr<const SnapshotImage> androidQRCode);

    // Whether the app with this package id is installed; false for text that is not valid.
    static bool IsAppInstalled(std::string_view bundleID);

    // The render layer's screen (not owned; nullptr removes it). Without one, snapshots fail
    // with an error in the log.
    static void SetScreen(ISnapshotScreen* screen);

private:
    // No pause, saved scales 1, shot index 0, no screen.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static void StampBottomCorner(SnapshotImage& shot, const SnapshotImage& code, bool right);

    static inline bool s_IsPaused = false;
    static inline float s_TimeScale = 1.0f;
    static inline float s_TweenTimeScale = 1.0f;
    static inline std::uint32_t m_ShotIndex = 0;
    static inline ISnapshotScreen* s_Screen = nullptr;
};

}  // namespace Vunel::BaseLib::Framework
