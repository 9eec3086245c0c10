#include "Engine/Core/Application.h"

#include "Engine/Core/Backends/HeadlessBackend.h"
#include "Engine/Core/Backends/SdlWindowBackend.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/HookCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/QuitSignals.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WallClock.h"

namespace Engine {

namespace {

struct QuitHandler {
    Application::HookId id;
    std::function<bool()> handler;
};

struct AppState {
    ApplicationOptions options;
    std::unique_ptr<PlatformBackend> backend;
    std::vector<PlatformEvent> events;
    std::vector<QuitHandler> quitHandlers;
    Application::HookId nextHandlerId = 1;
    bool focused = true;
    bool minimised = false;
    bool paused = false;
    bool quitAccepted = false;
    bool quitSent = false;
    bool gameUpdatesSuspended = false;
};

// Never destroyed: singletons of higher layers unhook themselves from it in their own static
// destructors, which may run after this file's.
AppState& App() {
    static AppState* const state = new AppState;
    return *state;
}

// After the render layer's reset, which lets go of what it drew into the window.
const StateReset c_Reset{ResetStage::Core, [] {
    AppState& app = App();
    if (app.backend) app.backend->Close();
    app = AppState{};
}};

void SendPause(bool paused) {
    for (Behaviour* b : SceneRuntime::AllBehaviours())
        if (b->IsActiveAndEnabled()) CallHook(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void SendQuit() {
    AppState& app = App();
    if (app.quitSent) return;
    app.quitSent = true;
    for (Behaviour* b : SceneRuntime::AllBehaviours())
        if (b->IsActiveAndEnabled()) CallHook(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
}

void UpdatePause() {
    AppState& app = App();
    const bool paused = app.minimised || !app.focused;
    if (paused == app.paused) return;
    app.paused = paused;
    SendPause(paused);
}

// Step 1: what the platform says about the application itself; pointer events stay in the
// list for the Input hooks.
void PollPlatform() {
    AppState& app = App();
    app.events.clear();
    if (QuitSignals::TakePending()) Application::Quit();
    if (!app.backend) return;
    app.backend->PollEvents(app.events);
    for (const PlatformEvent& e : app.events) {
        switch (e.type) {
            case PlatformEvent::Type::QuitRequested: Application::Quit(); break;
            case PlatformEvent::Type::FocusLost: app.focused = false; UpdatePause(); break;
            case PlatformEvent::Type::FocusGained: app.focused = true; UpdatePause(); break;
            case PlatformEvent::Type::Minimised: app.minimised = true; UpdatePause(); break;
            case PlatformEvent::Type::Restored: app.minimised = false; UpdatePause(); break;
            default: break;
        }
    }
}

}  // namespace

bool Application::Open(const ApplicationOptions& options, std::unique_ptr<PlatformBackend> backend) {
    AppState& app = App();
    app.options = options;
    if (!backend && !options.Headless) backend = CreateSdlWindowBackend();
    if (!backend) backend = std::make_unique<HeadlessBackend>();
    WindowSettings window;
    window.width = options.WindowWidth;
    window.height = options.WindowHeight;
    window.title = options.Title;
    if (app.backend) app.backend->Close();  // opened again: the new window replaces the old
    app.backend.reset();
    if (!backend->Open(window)) return false;
    app.backend = std::move(backend);
    return true;
}

void Application::Frame(float unscaledDelta) {
    if (SceneRuntime::IsInFrame()) {
        Debug::LogError("Application::Frame called from inside a frame");
        return;
    }
    AppState& app = App();
    // Paused (in the background): no time passes at all, unscaled time included, so what counts
    // down on it (a full-screen ad) waits too. A frame that begins paused stays still.
    if (app.paused) unscaledDelta = 0.0f;
    if (app.gameUpdatesSuspended || app.paused) {
        // Scaled time stands still, unscaled time runs on; the scale game code reads is kept.
        const float scale = Time::GetTimeScale();
        Time::SetTimeScale(0.0f);
        Time::BeginFrame(unscaledDelta);
        Time::SetTimeScale(scale);
    } else {
        Time::BeginFrame(unscaledDelta);
    }
    SceneRuntime::SetInFrame(true);
    // Asked before each step: an ad shown or closed, or the app paused or resumed, inside the
    // frame takes effect at once.
    auto running = [&app] { return !app.gameUpdatesSuspended && !app.paused; };

    PollPlatform();                                                 // 1
    if (!app.paused) FrameHooks::Run(FrameStep::Input);
    MainThread::Drain();                                            // 2
    if (running()) SceneRuntime::RunStarts();                       // 3
    if (running()) SceneRuntime::RunUpdates();                      // 4
    if (running()) SceneRuntime::RunInvokes();                      // 5
    if (running()) {                                                // 6
        TaskScheduler::ResumeNextFrame();
        TaskScheduler::ResumeDelays();
    }
    if (running()) FrameHooks::Run(FrameStep::Tweens);              // 7
    if (running()) SceneRuntime::RunLateUpdates();                  // 8
    if (app.minimised) {                                            // 9: nothing to draw on
    } else if (FrameHooks::Has(FrameStep::Render)) {
        FrameHooks::Run(FrameStep::Render);
    } else if (app.backend) {
        app.backend->PresentClear(app.options.ClearColour);
    }
    if (running()) TaskScheduler::ResumeEndOfFrame();               // 10
    SceneRuntime::ProcessDestroyQueue();                            // 11

    SceneRuntime::SetInFrame(false);
    Scene::RunPendingLoad();
    if (app.quitAccepted) SendQuit();
}

int Application::RunFrames(int count, float deltaTime) {
    int frames = 0;
    while (frames < count && !IsQuitting()) {
        Frame(deltaTime);
        ++frames;
    }
    return frames;
}

int Application::Run(const ApplicationOptions& options, SceneBuilder scene) {
    // After the window system started: SDL keeps its own handlers only while nobody else has one.
    if (!Open(options)) return 1;
    QuitSignals::Install();
    if (options.Opened) options.Opened();
    Scene::Load(std::move(scene));
    Loop();
    if (options.Stopped) options.Stopped();
    // The last of FrameCount frames ends the run the way every other quit does.
    if (!IsQuitting()) Quit();
    Shutdown();
    return 0;
}

void Application::Loop() {
    const ApplicationOptions& options = App().options;
    const bool wallClock = options.FixedDeltaTime <= 0.0f && !options.Headless;
    const float fixed = options.FixedDeltaTime > 0.0f ? options.FixedDeltaTime : 1.0f / 60.0f;
    // Measured from after the load, so the first frame does not carry the load time.
    double last = WallClock::Current().MonotonicSeconds();
    for (int frame = 0; !IsQuitting() && (options.FrameCount <= 0 || frame < options.FrameCount); ++frame) {
        float delta = fixed;
        if (wallClock) {
            const double now = WallClock::Current().MonotonicSeconds();
            delta = static_cast<float>(now - last);
            last = now;
        }
        Frame(delta);
        // Minimised, nothing is drawn and so nothing paces the loop: wait for the window instead.
        if (App().minimised && App().backend) App().backend->WaitForEvents(0.1);
    }
}

void Application::EndScene() {
    // The handlers are asked (they may tidy up; a run of counted frames ends whatever they
    // answer), then the quit hooks run.
    if (!IsQuitting()) Quit();
    SendQuit();
    SceneRuntime::UnloadScene(true);
}

void Application::Close() {
    AppState& app = App();
    if (app.backend) {
        app.backend->Close();
        app.backend.reset();
    }
}

void Application::Shutdown() {
    AppState& app = App();
    SendQuit();
    SceneRuntime::UnloadScene(true);
    if (app.options.Closing) app.options.Closing();
    Close();
}

void Application::Quit() {
    AppState& app = App();
    if (app.quitAccepted) return;
    // Copied: a handler may add or remove handlers.
    const std::vector<QuitHandler> handlers = app.quitHandlers;
    for (const QuitHandler& h : handlers) {
        bool allow = true;
        CatchAndLog("Application wantsToQuit handler", [&] { allow = h.handler(); });
        if (!allow) return;
    }
    app.quitAccepted = true;
    if (!SceneRuntime::IsInFrame()) SendQuit();
}

bool Application::IsQuitting() { return App().quitAccepted; }

Application::HookId Application::AddWantsToQuit(std::function<bool()> handler) {
    AppState& app = App();
    if (!handler) return 0;
    app.quitHandlers.push_back({app.nextHandlerId, std::move(handler)});
    return app.nextHandlerId++;
}

void Application::RemoveWantsToQuit(HookId id) {
    std::erase_if(App().quitHandlers, [id](const QuitHandler& h) { return h.id == id; });
}

void Application::SetGameUpdatesSuspended(bool suspended) { App().gameUpdatesSuspended = suspended; }
bool Application::AreGameUpdatesSuspended() { return App().gameUpdatesSuspended; }

bool Application::IsPaused() { return App().paused; }
bool Application::IsFocused() { return App().focused; }
const std::vector<PlatformEvent>& Application::GetFrameEvents() { return App().events; }
PlatformBackend* Application::GetBackend() { return App().backend.get(); }
const ApplicationOptions& Application::GetOptions() { return App().options; }

}  // namespace Engine
