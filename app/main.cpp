#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/RecordPreload.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "CommandLine.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/Autoplay.h"
#include "Game/Scene/MainScene.h"
#include "Product.h"
#include "Sdk/Ads/HouseAdServer.h"
#include "Sdk/Analytics/Analytics.h"
#include "StateLog.h"

namespace {

void SayProblem(const Engine::RuntimeProblem& problem) {
    using Kind = Engine::RuntimeProblem::Kind;
    const char* dir = problem.Directory.c_str();
    const char* detail = problem.Detail.c_str();
    switch (problem.What) {
        case Kind::NoDataDirectory:
            std::fprintf(stderr, "fuserelay: no data directory to keep the game in; pass --data-dir DIR\n");
            break;
        case Kind::DataDirectoryUnusable:
            std::fprintf(stderr, "fuserelay: cannot use the data directory %s: %s\n", dir, detail);
            break;
        case Kind::DataDirectoryInUse:
            std::fprintf(stderr,
                         "fuserelay: the data directory %s is in use by %s of the game; this copy stops so as not to "
                         "save over its records (close the other copy, or pass another --data-dir)\n",
                         dir, detail);
            break;
        case Kind::DataDirectoryUnlocked:
            std::fprintf(stderr, "fuserelay: warning: %s; a second copy on %s would not be noticed\n", detail, dir);
            break;
    }
}

// What the game's layers open once the engine has its data directory, and close once the
// devices have closed (the window, SIGTERM or SIGINT, the last of --frames and the game's own
// quit all end there, after the quit hooks saved the score and the scene was destroyed).
std::vector<Engine::RuntimeModule> GameLayers(const FuseRelay::CommandLine& options, FuseRelay::StateLog& stateLog) {
    namespace Framework = Vunel::BaseLib::Framework;
    return {
        // Errors the common helpers report reach the error log (and through it, analytics).
        // Error reports wait for three of them or a pause; the last ones (a failed save among
        // them) are written when it closes, or never.
        {"error log",
         [] {
             Framework::Log::ConnectCommonWriter();
             return true;
         },
         [] { Framework::Log::Flush(); }},
        {"ads",
         [seed = options.seed] {
             // The ad stand-in draws its fills and latencies from a generator of its own; a seeded
             // run seeds it too, so scripted and autoplayed runs repeat exactly (0 would mean the
             // clock).
             if (!seed) return true;
             Sdk::Ads::HouseAdConfig ads = Sdk::Ads::HouseAdServer::GetConfig();
             ads.Seed = static_cast<std::uint64_t>(*seed) + 1;
             Sdk::Ads::HouseAdServer::Configure(ads);
             return true;
         }},
        {"analytics",
         [] {
             Sdk::Analytics::SetDataDirectory(Engine::Paths::GetPersistentDataPath());
             return true;
         }},
        // Read now, so that no frame waits for the disk to read one; written on workers, so the
        // process must not end before they are on disk.
        {"records",
         [] {
             Framework::PreloadRecords();
             return true;
         },
         [] { Framework::SerializeHelper::WaitForPendingSaves(std::chrono::seconds(10)); }},
        {"state log", [&stateLog, path = options.stateLog] { return path.empty() || stateLog.Open(path); }},
        {"autoplay",
         [autoplay = options.autoplay] {
             if (autoplay) Vunel::Game::Autoplay::Enable();
             return true;
         }},
    };
}

int Run(const FuseRelay::CommandLine& options) {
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

    FuseRelay::StateLog stateLog;
    Engine::RuntimeOptions run;
    run.Product = FuseRelay::Product();
    run.Application.Headless = options.headless;
    run.Application.FrameCount = options.frames;
    run.Application.FixedDeltaTime = options.fixedDelta;
    run.Application.WindowWidth = options.width;
    run.Application.WindowHeight = options.height;
    run.Seed = options.seed;
    run.DataDirectory = options.dataDir;
    run.WindowIcon = "art/AppIcon/app_icon.png";
    run.Screenshot = screenshot;
    run.Scene = &Vunel::Game::BuildMainScene;
    run.Layers = GameLayers(options, stateLog);
    run.Report = &SayProblem;
    const Engine::Runtime::Result result = Engine::Runtime::Run(run);
    const std::string stateLogError = stateLog.Close();
    if (result.What == Engine::Runtime::Outcome::NotStarted) return 2;
    if (result.What == Engine::Runtime::Outcome::WindowUnavailable) return 1;
    if (!result.ScreenshotWritten) {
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
    return 0;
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
