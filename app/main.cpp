#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Tween/TweenManager.h"
#include "Game/Scene/MainScene.h"
#include "Sdk/Analytics/Analytics.h"
#include "StateLog.h"

namespace {

int Run(const FuseRelay::CommandLine& options) {
    if (options.seed) Engine::Random::InitState(*options.seed);

    if (!options.dataDir.empty()) Engine::Paths::SetPersistentDataPath(options.dataDir);
    const std::string dataDir = Engine::Paths::GetPersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "fuserelay: cannot use the data directory %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 2;
    }
    Sdk::Analytics::SetDataDirectory(dataDir);
    Engine::Platform::SetQuitHandler(&Engine::Application::Quit);

    FuseRelay::StateLog stateLog;
    if (!options.stateLog.empty() && !stateLog.Open(options.stateLog)) return 2;

    Engine::TweenManager::InstallFrameHook();

    Engine::ApplicationOptions app;
    app.Headless = options.headless;
    app.FrameCount = options.frames;
    app.FixedDeltaTime = options.fixedDelta;
    app.WindowWidth = options.width;
    app.WindowHeight = options.height;
    const int status = Engine::Application::Run(app, &Vunel::Game::BuildMainScene);

    Engine::HttpClient::Shutdown();
    Engine::ThreadPool::Shutdown();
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
