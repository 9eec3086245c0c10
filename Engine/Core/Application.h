#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/PlatformBackend.h"
#include "Engine/Core/Scene.h"
#include "Engine/Math/Color.h"

namespace Engine {

struct ApplicationOptions {
    bool Headless = false;        // no window and no SDL at all
    int FrameCount = 0;           // frames to run; 0 runs until quit
    float FixedDeltaTime = 0.0f;  // > 0: every frame advances by it; 0: wall clock (headless: 1/60 s)
    int WindowWidth = 540;
    int WindowHeight = 960;
    std::string Title;  // the window's: the product's title (Runtime)
    Color ClearColour = Color(0.08f, 0.09f, 0.12f, 1.0f);
    // Run calls these around the backend's life: after it opened (before the scene loads), so
    // layers such as rendering can attach to the window; after the last frame, while the scene
    // is still loaded; and after the scene is gone, just before the backend closes.
    std::function<void()> Opened;
    std::function<void()> Stopped;
    std::function<void()> Closing;
};

// The frame loop and the application's life: pause, resume and quit.
//
// Frame order (Frame, the one place it is written down):
//  1 platform events (pause/resume/quit) and the Input hooks   2 actions posted from workers
//  3 pending Starts   4 Updates   5 due invocations   6 tasks waiting for the next frame or a
//  delay   7 the Tweens hooks   8 LateUpdates   9 the Render hooks (or the clear colour while
//  there are none)   10 end-of-frame waits   11 deferred destruction.
//
// While game updates are suspended (something covers the game: a full-screen ad), steps 3 to 8
// and 10 do not run and a frame that begins suspended advances scaled time by nothing, while
// platform events and the Input hooks (the cover's own input), posted actions (the ad SDK's
// events and countdown, on unscaled time), rendering and deferred destruction go on. A change
// takes effect at the next step, so a resume during step 2 lets the same frame's updates run.
//
// Losing focus or being minimised pauses the application, as a phone suspends an app in the
// background: OnApplicationPause(true) goes to every active-and-enabled behaviour (execution
// order), and from the next step on the game stands still: steps 3 to 8 and 10 and the Input
// hooks do not run, and frames that begin paused advance neither scaled nor unscaled time
// (posted actions still drain; what waits for a time waits). Unfocused, the still frame is
// drawn; minimised, nothing is. Coming back sends (false) and goes on where it stood.
//
// Every way out is one quit: closing the window, SIGTERM or SIGINT (QuitSignals, taken at step
// 1), Quit(), and Run's last frame of FrameCount. Each asks the quit handlers (any handler
// returning false cancels a quit, but not the end of counted frames); an accepted quit finishes
// the current frame, sends OnApplicationQuit, and ends the loop.
class Application {
public:
    using HookId = std::uint64_t;

    // Opens, loads the scene, runs until quit (or FrameCount frames), shuts down.
    // Returns 0, or 1 when the window cannot open. (The program's run is Runtime's, which opens
    // the other modules around these same pieces.)
    static int Run(const ApplicationOptions& options, SceneBuilder scene);

    // The pieces of Run, for tests and other drivers. Open uses backend when given, else the
    // SDL window, or no backend at all when headless.
    static bool Open(const ApplicationOptions& options, std::unique_ptr<PlatformBackend> backend = nullptr);
    static void Frame(float unscaledDelta);
    // Frames as the options say (FrameCount, FixedDeltaTime or the wall clock) until a quit is
    // accepted or the frames are counted out.
    static void Loop();
    // Headless driver: up to count frames of a fixed delta, fewer if a quit is accepted.
    // Returns the number of frames run.
    static int RunFrames(int count, float deltaTime);
    // Ends the run the way every other quit does: the quit handlers are asked if no quit was
    // accepted yet (they may tidy up; the run ends whatever they answer), OnApplicationQuit is
    // sent, and the whole scene is destroyed (OnDisable, OnDestroy).
    static void EndScene();
    // Closes the backend (the window).
    static void Close();
    // Sends OnApplicationQuit if it was not sent yet, destroys the whole scene, runs Closing and
    // closes the backend.
    static void Shutdown();

    static void Quit();
    static bool IsQuitting();
    // Handlers returning false veto a quit; they run when the quit is asked for.
    static HookId AddWantsToQuit(std::function<bool()> handler);
    static void RemoveWantsToQuit(HookId id);

    static void SetGameUpdatesSuspended(bool suspended);
    static bool AreGameUpdatesSuspended();

    static bool IsPaused();
    static bool IsFocused();

    // This frame's platform events, for the Input hooks.
    static const std::vector<PlatformEvent>& GetFrameEvents();
    static PlatformBackend* GetBackend();
    static const ApplicationOptions& GetOptions();
};

}  // namespace Engine
