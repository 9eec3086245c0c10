/*
 * Turns remote settings into one locally stored video and a flag that says the promotion may be
 * shown. Start-up registers the settings, the fetch event schedules a delayed check, and that
 * check validates the values, builds the file path and either accepts the file on disk or starts a
 * download whose events finish the job. m_Stage ties these callbacks together: each scheduled or
 * completed step first tests that the run is still in the stage it expects. The package id serves
 * as the install test, the file name and the click record.
 */
#include "BaseLib/Framework/Operations/PromotingApp.h"

#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "BaseLib/Common/Downloader.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/LazyExecution.h"
#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/Net.h"
#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/RemoteRegistrar.h"
#include "BaseLib/Framework/App/SystemUtility.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/UrlOpener.h"

namespace Vunel::BaseLib::Framework::Operations {

namespace fs = std::filesystem;
namespace StringEx = Common::StringEx;

namespace {

// Compared with an extension that IsSupport has already lowercased, so entries must be lower case
// and start with the dot.
constexpr std::array<std::string_view, 1> r_SupportVideoFormats{".mp4"};
constexpr const char* c_PromotingDirName = "Promoting";

std::string MakePromotingDir() {
    const std::string& roaming = DirectoryHub::GetAppRoamingDir();
    // Without a data directory a relative "Promoting" would land in the working directory.
    if (!StringEx::IsValid(roaming)) return {};
    return (fs::path(roaming) / c_PromotingDirName).string();
}

// The null test comes first, because dereferencing an empty optional is undefined.
bool IsValidText(const std::optional<std::string>& text) { return text && StringEx::IsValid(*text); }

bool IsValidURL(const std::optional<std::string>& url) { return url && StringEx::IsValidURL(*url); }

}  // namespace

// Before the scene builder, so before Startup wakes and registers the remote settings.
ENGINE_SCENE_HOOK(BeforeSceneLoad, PromotingApp::ConnectToStartup);

void PromotingApp::ConnectToStartup() {
    // The controller is made inside Register: start-up is the first reader of Singleton.
    RemoteRegistrar::SetPromotingAppInitRemoteSettings([] { Singleton().InitRemoteSettings(); });
}

// The constructor is private, so std::make_unique could not call it; hence reset with a plain new.
PromotingApp& PromotingApp::Singleton() {
    if (!s_Singleton) s_Singleton.reset(new PromotingApp());
    return *s_Singleton;
}

const Engine::StateReset PromotingApp::s_Reset{Engine::ResetStage::Framework, &PromotingApp::ResetState};

// Destroying the controller also unhooks its quit callback, through the destructor. The next
// Singleton call builds a new one with the stage back at Off.
void PromotingApp::ResetState() {
    s_Singleton.reset();
    s_PlainHttpAllowed = false;
}

// The interval setting is not made here but in InitRemoteSettings, so without Wi-Fi at start-up
// GetIntervalSetting returns a pointer that was never filled. The promotion directory is const and
// fixed for the life of the controller.
PromotingApp::PromotingApp()
    : m_BundleIDSetting(MakeRemoteSetting<std::string>("PromotionBundleID", std::nullopt)),
      m_VideoURLSetting(MakeRemoteSetting<std::string>("PromotionVideoURL", std::nullopt)),
      m_iOSSetting(MakeRemoteSetting<std::string>("PromotioniOS", std::nullopt)),
      m_AndroidSetting(MakeRemoteSetting<std::string>("PromotionAndroid", std::nullopt)),
      m_OfficialSetting(MakeRemoteSetting<std::string>("PromotionOfficial", std::nullopt)),
      r_PromotingDir(MakePromotingDir()) {
    // The callback captures a raw this, so the hook must not outlive the object; the destructor
    // removes it by this id.
    m_QuitHook = Engine::Application::AddWantsToQuit([this] { return Application_QuitRequested(); });
}

PromotingApp::~PromotingApp() { Engine::Application::RemoveWantsToQuit(m_QuitHook); }

// Walks the id one dot-separated segment at a time. For "com.app" the first segment is 0..3, i
// becomes 4, the second is 4..7, i becomes 8 and the loop ends with two segments.
bool PromotingApp::IsAndroidPackageId(std::string_view id) {
    int segments = 0;
    std::size_t i = 0;
    // The bound includes id.size() so that a trailing dot is seen: for "com." i reaches 4, the
    // segment is empty and the id is refused. An empty id fails the same way in the first round.
    while (i <= id.size()) {
        // Without a further dot find returns npos, and the min cuts that down to the end of the
        // string.
        const std::size_t end = std::min(id.find('.', i), id.size());
        const std::string_view segment = id.substr(i, end - i);
        // The cast matters: passing a negative char to the cctype functions is undefined, and
        // bytes above 127 may be negative.
        if (segment.empty() || !std::isalpha(static_cast<unsigned char>(segment[0]))) return false;
        for (const char c : segment)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        ++segments;
        i = end + 1;
    }
    return segments >= 2;
}

void PromotingApp::InitRemoteSettings() {
    // m_RemoteConfig stays set after a failure puts the stage back to Off, so testing both keeps a
    // failed run from registering a second time.
    if (m_Stage != Stage::Off || m_RemoteConfig) return;
    // Decided once at start-up: a Wi-Fi link that comes up later does not start the promotion.
    if (!Net::IsWifiReachable()) return;
    m_IntervalSetting = MakeRemoteSetting<float>("PromotionInterval", -1.0f);
    m_RemoteConfig = &RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr);
    const std::vector<RemoteSettingPtr<std::string>> strings{m_BundleIDSetting, m_VideoURLSetting, m_iOSSetting,
                                                            m_AndroidSetting, m_OfficialSetting};
    m_RemoteConfig->Receive(std::span(strings));
    const std::vector<RemoteSettingPtr<float>> floats{m_IntervalSetting};
    m_RemoteConfig->Receive(std::span(floats));
    // Set before the event is registered, because OnRemoteConfigCompleted ignores a completion
    // that finds any other stage.
    m_Stage = Stage::Registered;
    m_RemoteConfig->RegisterCompletedEvent(this, &PromotingApp::OnRemoteConfigCompleted);
}

void PromotingApp::OnRemoteConfigCompleted() {
    // The client completes twice when a cached answer comes before the server's; a second
    // schedule would clear the directory under a running download, so the first one stands.
    if (m_Stage != Stage::Registered || !NeedPromote()) return;
    m_Stage = Stage::Scheduled;
    // The lambda captures nothing and looks at s_Singleton when it runs: the controller may have
    // been reset during the delay, and calling Singleton() here would create a new one.
    LazyExecution::LazyExecute(
        [] {
            if (s_Singleton) s_Singleton->InitPromotingAppData();
        },
        10.0f, 15.0f);
}

bool PromotingApp::NeedPromote() const {
    const auto& id = m_BundleIDSetting->GetRemote();
    return IsValidText(id) && !SystemUtility::IsAppInstalled(*id);
}

// The order is fixed: CheckSettings fills m_VideoExtension, InitVideoPath needs it to build
// m_VideoPath, and NeedDownload tests that path.
void PromotingApp::InitPromotingAppData() {
    if (m_Stage != Stage::Scheduled) return;
    if (!CheckSettings()) {
        m_Stage = Stage::Off;
        return;
    }
    InitVideoPath();
    // False has several meanings: the file exists, no path could be built, or the file system
    // threw. The IsVideoOnDisk test below tells the first from the others.
    if (NeedDownload()) {
        DownloadVideo();
        return;
    }
    // Promoting without the video would show an empty player: the file must really be there.
    if (IsVideoOnDisk()) {
        DeleteStaleParts();
        m_CanPromote = true;
        m_Stage = Stage::Ready;
    } else {
        m_Stage = Stage::Off;
    }
}

// All three link settings must hold valid URLs as well, although only the id and the video URL are
// used for the download. One missing link ends the promotion.
bool PromotingApp::CheckSettings() {
    const auto& id = m_BundleIDSetting->GetRemote();
    if (!IsValidText(id)) return false;
    if (!IsAndroidPackageId(*id)) {
        Log::Write("Promotion: refused the package id '" + *id + "'");
        return false;
    }
    const auto& video = m_VideoURLSetting->GetRemote();
    if (!IsValidURL(video) || !IsValidURL(m_iOSSetting->GetRemote()) || !IsValidURL(m_AndroidSetting->GetRemote()) ||
        !IsValidURL(m_OfficialSetting->GetRemote()))
        return false;
    if (!IsSupport(video)) return false;
    const auto uri = Common::Uri::Parse(*video);
    // Plain http passes only while the test switch is on; the same switch is handed to the
    // downloader in DownloadVideo.
    if (!uri || (uri->Scheme != "https" && !(s_PlainHttpAllowed && uri->Scheme == "http"))) {
        Log::Write("Promotion: refused the video URL '" + *video + "': only https is downloaded");
        return false;
    }
    return true;
}

// Besides answering, this stores the lowercased extension for InitVideoPath, so a URL ending in
// ".MP4" gives a local file ending in ".mp4".
bool PromotingApp::IsSupport(const std::optional<std::string>& url) {
    if (!IsValidURL(url)) return false;
    m_VideoExtension = StringEx::GetExtension(*url);
    if (!StringEx::IsValid(m_VideoExtension)) return false;
    for (char& c : m_VideoExtension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view format : r_SupportVideoFormats)
        if (m_VideoExtension == format) return true;
    return false;
}

// Each early return leaves m_VideoPath empty, which later makes both NeedDownload and
// IsVideoOnDisk false and so ends the run at Off.
void PromotingApp::InitVideoPath() {
    if (!StringEx::IsDirectory(r_PromotingDir, true)) return;
    const auto& id = m_BundleIDSetting->GetRemote();
    if (!IsValidText(id) || !StringEx::IsValid(m_VideoExtension)) return;
    const fs::path dir = fs::path(r_PromotingDir).lexically_normal();
    // Normalizing resolves dot segments before the parent is compared: an id of "../x" would
    // become a file beside the directory, with a different parent, while "com.app" stays directly
    // inside it.
    const fs::path path = (dir / (*id + m_VideoExtension)).lexically_normal();
    // The grammar already keeps separators out; this holds whatever the id check becomes.
    if (path.parent_path() != dir) {
        Log::Write("Promotion: the video path '" + path.string() + "' leaves its directory");
        return;
    }
    m_VideoPath = path.string();
}

// Clears the directory before answering true, so the video of a previously promoted app does not
// pile up next to the new one.
bool PromotingApp::NeedDownload() {
    try {
        if (!IsValidText(m_VideoPath) || fs::exists(*m_VideoPath)) return false;
        StringEx::DeleteAllFiles(r_PromotingDir, std::nullopt, false);
        return true;
    } catch (const std::exception& e) {
        Log::Write(e);
        return false;
    }
}

void PromotingApp::DownloadVideo() {
    const auto& video = m_VideoURLSetting->GetRemote();
    if (!IsValidText(m_VideoPath) || !IsValidURL(video)) {
        m_Stage = Stage::Off;
        return;
    }
    try {
        m_Downloader = std::make_unique<Common::Net::Downloader>();
        // The switch, the handlers and the stage are all in place before DownloadAsync, since
        // Downloader_Completed ignores an event that arrives in any stage but Downloading.
        m_Downloader->SetPlainHttpAllowed(s_PlainHttpAllowed);
        m_Downloader->Completed.Add(this, &PromotingApp::Downloader_Completed);
        m_Downloader->Cancelled.Add(this, &PromotingApp::Downloader_Cancelled);
        // An error is handled exactly like a cancel: the directory is emptied and the run ends.
        m_Downloader->Error.Add(this, &PromotingApp::Downloader_Cancelled);
        m_Stage = Stage::Downloading;
        m_Downloader->DownloadAsync(*video, *m_VideoPath);
        if (!m_Downloader->IsBusy()) m_Stage = Stage::Off;  // refused: no event will come
    } catch (const std::exception& e) {
        m_Stage = Stage::Off;
        Log::Write(e);
    }
}

void PromotingApp::Downloader_Completed() {
    if (m_Stage != Stage::Downloading) return;
    // The completed event alone is not enough; the file must be found at its final path before the
    // promotion is allowed.
    m_CanPromote = IsVideoOnDisk();
    m_Stage = m_CanPromote ? Stage::Ready : Stage::Off;
}

// Has no stage test, unlike the completed handler, so it withdraws the promotion whatever the
// stage was.
void PromotingApp::Downloader_Cancelled() {
    m_Stage = Stage::Off;
    m_CanPromote = false;
    DeleteVideo();
}

void PromotingApp::DeleteVideo() {
    try {
        StringEx::DeleteAllFiles(r_PromotingDir, std::nullopt, false);
    } catch (const std::exception& e) {
        Log::Write(e);
    }
}

bool PromotingApp::IsVideoOnDisk() const {
    std::error_code error;
    // The error_code overload does not throw; a failed lookup simply reads as no file.
    return IsValidText(m_VideoPath) && fs::is_regular_file(*m_VideoPath, error);
}

// Needed only when the video was already there, because NeedDownload empties the whole directory
// before a new download.
void PromotingApp::DeleteStaleParts() {
    // A download killed with the process leaves its temporary file beside the video.
    try {
        StringEx::DeleteAllFiles(r_PromotingDir, std::string_view(".part"), false);
    } catch (const std::exception& e) {
        Log::Write(e);
    }
}

// The stored id is compared with the current one, so a click on an earlier app does not count once
// the remote settings name another. A stored value that is not a string counts as no click.
bool PromotingApp::IsClicked() const {
    if (!m_CanPromote || !m_BundleIDSetting) return false;
    const auto& id = m_BundleIDSetting->GetRemote();
    const auto stored = ConfigData::GetSingleton().Get(c_ClickedBundleId);
    const std::string* clicked = stored ? std::get_if<std::string>(&*stored) : nullptr;
    return IsValidText(id) && clicked && StringEx::IsValid(*clicked) && *id == *clicked;
}

void PromotingApp::Promote() {
    if (!m_CanPromote) return;
    const std::optional<std::string> link = GetPromotionLink();
    if (!IsValidURL(link)) return;
    // The opener lets only https and the store scheme through.
    if (!Engine::UrlOpener::OpenURL(*link)) return;
    SaveUserClickInfo();
}

void PromotingApp::SaveUserClickInfo() {
    if (!m_CanPromote || !m_BundleIDSetting) return;
    const auto& id = m_BundleIDSetting->GetRemote();
    if (!IsValidText(id)) return;
    ConfigData::GetSingleton().Set(c_ClickedBundleId, ConfigValue(*id));
}

bool PromotingApp::Application_QuitRequested() {
    // Not awaited: the quit goes ahead, and a temporary file the cancel leaves is cleared at the
    // next start.
    if (m_Downloader && m_Downloader->IsBusy()) m_Downloader->Cancle();
    return true;
}

}  // namespace Vunel::BaseLib::Framework::Operations
