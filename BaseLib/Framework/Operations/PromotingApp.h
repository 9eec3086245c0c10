#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BaseLib/Framework/App/RemoteSetting.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Common::Net {
class Downloader;
}

namespace Vunel::BaseLib::Framework {
class RemoteConfigClient;
}

namespace Vunel::BaseLib::Framework::Operations {

// The promotion of one other app: its remote settings, the "is it installed" test, the download
// of its video into Data/Roaming/Promoting/<package id>.mp4 and the record of a click. One per
// process; start-up calls InitRemoteSettings once. Frame-loop thread.
//
// A run moves only forward: Off -> Registered (settings handed to the remote client, on a local
// network only) -> Scheduled (10 to 15 s of game time after the first fetch that names an app
// which is not installed; one schedule per run) -> Downloading (only when the file is missing)
// -> Ready (CanPromote). Any failure leaves it Off for the rest of the run.
//
// Remote values become a path and a download, so they are checked: the package id must follow
// the Android package grammar (and so cannot name another directory), the video URL must be https
// and end in ".mp4" in any letter case, and CanPromote is set only once the video file is on disk.
class PromotingApp {
public:
    static constexpr const char* c_ClickedBundleId = "cn.Vunel.PromotingApp.ClickBundleId";

    enum class Stage { Off, Registered, Scheduled, Downloading, Ready };

    // Created at the first call; hooks the engine's quit request.
    static PromotingApp& Singleton();

    // Has start-up's RemoteRegistrar::Register call InitRemoteSettings. A before-load hook of
    // this file does it in every program that uses the promotion.
    static void ConnectToStartup();
    // Once, at start-up: the settings are declared only on a local network.
    void InitRemoteSettings();
    // The user has already opened the link of this promoted app.
    bool IsClicked() const;
    // Opens the promotion link and records the click. No link is configured: nothing happens.
    void Promote();

    bool GetCanPromote() const { return m_CanPromote; }
    const std::optional<std::string>& GetVideoPath() const { return m_VideoPath; }
    const RemoteSettingPtr<float>& GetIntervalSetting() const { return m_IntervalSetting; }
    const std::string& GetPromotingDir() const { return r_PromotingDir; }
    Stage GetStage() const { return m_Stage; }

    // [A-Za-z][A-Za-z0-9_]* twice or more, joined by '.'.
    static bool IsAndroidPackageId(std::string_view id);

    // Tests: lets the loopback server's plain http through the URL check and the downloader.
    static void SetPlainHttpAllowedForTests(bool allowed) { s_PlainHttpAllowed = allowed; }

    ~PromotingApp();
    PromotingApp(const PromotingApp&) = delete;
    PromotingApp& operator=(const PromotingApp&) = delete;

private:
    // No controller, as before the first start; plain http refused again.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    PromotingApp();

    void OnRemoteConfigCompleted();
    bool NeedPromote() const;
    void InitPromotingAppData();
    bool CheckSettings();
    bool IsSupport(const std::optional<std::string>& url);
    void InitVideoPath();
    bool NeedDownload();
    void DownloadVideo();
    void Downloader_Completed();
    void Downloader_Cancelled();
    void DeleteVideo();
    void SaveUserClickInfo();
    bool Application_QuitRequested();
    bool IsVideoOnDisk() const;
    void DeleteStaleParts();
    static std::optional<std::string> GetPromotionLink() { return std::nullopt; }

    RemoteSettingPtr<std::string> m_BundleIDSetting;
    RemoteSettingPtr<std::string> m_VideoURLSetting;
    RemoteSettingPtr<std::string> m_iOSSetting;
    RemoteSettingPtr<std::string> m_AndroidSetting;
    RemoteSettingPtr<std::string> m_OfficialSetting;
    RemoteConfigClient* m_RemoteConfig = nullptr;
    const std::string r_PromotingDir;
    std::string m_VideoExtension;
    std::unique_ptr<Common::Net::Downloader> m_Downloader;
    RemoteSettingPtr<float> m_IntervalSetting;
    bool m_CanPromote = false;
    std::optional<std::string> m_VideoPath;
    Stage m_Stage = Stage::Off;
    std::uint64_t m_QuitHook = 0;

    static inline std::unique_ptr<PromotingApp> s_Singleton;
    static inline bool s_PlainHttpAllowed = false;
};

}  // namespace Vunel::BaseLib::Framework::Operations
