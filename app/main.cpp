#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/RecordPreload.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "CommandLine.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/PlatformBackend.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/DataDirectoryLock.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UIModule.h"
#include "Game/Autoplay.h"
#include "Game/Scene/MainScene.h"
#include "Sdk/Ads/HouseAdServer.h"
#include "Sdk/Analytics/Analytics.h"
#include "StateLog.h"

namespace {

void SetWindowIcon() {
    Engine::PlatformBackend* backend = Engine::Application::GetBackend();
    // Only a window shows an icon: headless runs skip decoding its 512 px picture.
    if (!backend || !backend->GetNativeWindow()) return;
    const auto icon = Engine::Texture::LoadPng(Engine::AssetsPath::GetAssetsDirectory() / "art/AppIcon/app_icon.png");
    if (icon)
        backend->SetIcon(icon->GetWidth(), icon->GetHeight(), reinterpret_cast<const std::uint8_t*>(icon->TopDownData()));
}

// The one way out of a run, however it ended (the window closed, SIGTERM or SIGINT, the last of
// --frames, the game's own quit request): Application::Run has asked the quit handlers, sent the
// quit hooks (the score saved, the ads destroyed) and unloaded the scene. What they started
// finishes here before the process ends.
void FinishRun() {
    // Records are written on workers; the process must not end before they are on disk.
    Vunel::BaseLib::Framework::SerializeHelper::WaitForPendingSaves(std::chrono::seconds(10));
    // Error reports wait for three of them or a pause; the last ones (a failed save among them)
    // are written now, or never.
    Vunel::BaseLib::Framework::Log::Flush();
    Engine::AudioSystem::CloseDevice();
    Engine::HttpClient::Shutdown();
    Engine::ThreadPool::Shutdown();
}

int Run(const FuseRelay::CommandLine& options) {
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
        // The ad stand-in draws its fills and latencies from a generator of its own; a seeded run
        // seeds it too, so scripted and autoplayed runs repeat exactly (0 would mean the clock).
        Sdk::Ads::HouseAdConfig ads = Sdk::Ads::HouseAdServer::GetConfig();
        ads.Seed = static_cast<std::uint64_t>(*options.seed) + 1;
        Sdk::Ads::HouseAdServer::Configure(ads);
    }
    // Errors the common helpers report reach the error log (and through it, analytics).
    Vunel::BaseLib::Framework::Log::ConnectCommonWriter();

    // Arguments are checked before the data directory is taken: a run that stops at once must
    // not hold it, even briefly, against a copy that is starting.
    std::optional<Engine::ScreenshotRequest> screenshot;
    if (!options.screenshot.empty()) {
        screenshot = Engine::Screenshot::Parse(options.screenshot);
        if (!screenshot) {
            std::fprintf(stderr, "fuserelay: --screenshot: expected FILE or FILE@FRAME, got %s\n%s",
                         options.screenshot.c_str(), FuseRelay::Usage());
            return 2;
        }
    }

    if (!options.inputScript.empty() && !Engine::Input::LoadScript(options.inputScript)) {
        std::fprintf(stderr, "fuserelay: cannot use the input script %s (see the log)\n", options.inputScript.c_str());
        return 2;
    }

    if (!options.dataDir.empty()) Engine::Paths::SetPersistentDataPath(options.dataDir);
    const std::string dataDir = Engine::Paths::GetPersistentDataPath();
    if (dataDir.empty()) {
        std::fprintf(stderr, "fuserelay: no data directory to keep the game in; pass --data-dir DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "fuserelay: cannot use the data directory %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 2;
    }
    // One copy per data directory: a second one would save over the first one's records.
    const Engine::DataDirectoryLock::Result lock = Engine::DataDirectoryLock::Acquire(dataDir);
    if (lock.Status == Engine::DataDirectoryLock::Outcome::InUse) {
        std::fprintf(stderr,
                     "fuserelay: the data directory %s is in use by %s of the game; this copy stops so as not to "
                     "save over its records (close the other copy, or pass another --data-dir)\n",
                     dataDir.c_str(), lock.Detail.c_str());
        return 2;
    }
    if (lock.Status == Engine::DataDirectoryLock::Outcome::Unavailable)
        std::fprintf(stderr, "fuserelay: warning: %s; a second copy on %s would not be noticed\n", lock.Detail.c_str(),
                     dataDir.c_str());
    Sdk::Analytics::SetDataDirectory(dataDir);
    // Read now, so that no frame waits for the disk to read one.
    Vunel::BaseLib::Framework::PreloadRecords();
    Engine::Platform::SetQuitHandler(&Engine::Application::Quit);

    FuseRelay::StateLog stateLog;
    if (!options.stateLog.empty() && !stateLog.Open(options.stateLog)) return 2;

    if (options.autoplay) Vunel::Game::Autoplay::Enable();
    Engine::TweenManager::InstallFrameHook();
    Engine::AudioDeviceOptions audio;
    audio.Headless = options.headless;
    Engine::AudioSystem::OpenDevice(audio);

    Engine::ApplicationOptions app;
    app.Headless = options.headless;
    app.FrameCount = options.frames;
    app.FixedDeltaTime = options.fixedDelta;
    app.WindowWidth = options.width;
    app.WindowHeight = options.height;
    bool screenshotFailed = false;
    app.Opened = [&] {
        Engine::RenderPipeline::InstallForApplication();
        SetWindowIcon();
        Engine::UIModule::Install();
        if (screenshot) Engine::Screenshot::Request(*screenshot);
    };
    app.Stopped = [&] { screenshotFailed = !Engine::Screenshot::Finish(); };
    app.Closing = [] { Engine::RenderPipeline::Shutdown(); };
    const int status = Engine::Application::Run(app, &Vunel::Game::BuildMainScene);
    FinishRun();
    const std::string stateLogError = stateLog.Close();
    if (status != 0) return status;
    if (screenshotFailed) {
        std::fprintf(stderr, "fuserelay: the screenshot was not written\n");
        return 1;
    }
    if (!stateLogError.empty()) {
        std::fprintf(stderr, "fuserelay: the state log %s was not written: %s\n", options.stateLog.c_str(),
                     stateLogError.c_str());
        return 1;
    }
    // Each failure was said when it happened; the status tells a script that progress was lost.
    if (Vunel::BaseLib::Framework::SerializeHelper::GetUnsavedCount() > 0) {
        std::fprintf(stderr, "fuserelay: some records were not saved (see above)\n");
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    FuseRelay::ParseResult parsed = FuseRelay::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fuserelay: %s\n%s", parsed.error.c_str(), FuseRelay::Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(FuseRelay::Usage(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("fuserelay %s\n", FUSERELAY_VERSION);
        return 0;
    }
    return Run(parsed.options);
}
