#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/PlatformBackend.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/ProductIdentity.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/Screenshot.h"

namespace Engine {

// A part of the run that opens and closes. Close runs only after Open succeeded.
struct RuntimeModule {
    std::string Name;
    std::function<bool()> Open;        // false: the run stops here, after closing what opened before
    std::function<void()> Close = {};  // may be empty
};

// What stopped the start or troubles it, for the entry point to say in its own words.
struct RuntimeProblem {
    enum class Kind {
        NoDataDirectory,        // none set and none to be had (no home, no product)
        DataDirectoryUnusable,  // it cannot be created; Detail says why
        DataDirectoryInUse,     // another copy holds it; Detail names it. The run stops.
        DataDirectoryUnlocked,  // no lock could be made (Detail): a second copy would not be noticed
    };
    Kind What = Kind::NoDataDirectory;
    std::string Directory;
    std::string Detail;
};

struct RuntimeOptions {
    ProductIdentity Product;
    // The frame loop: headless or windowed, frames, time step, window size. Its title is the
    // product's; its callbacks are not used (the modules below take their places).
    ApplicationOptions Application;
    std::optional<std::uint32_t> Seed;  // the shared generator's; none: entropy
    std::string DataDirectory;          // empty: where Paths puts it
    // Under the assets directory; decoded only when there is a window to show it.
    std::filesystem::path WindowIcon;
    std::optional<ScreenshotRequest> Screenshot;
    SceneBuilder Scene;
    // The layers above the engine (framework, game, the entry point's own): opened in this order
    // once the data directory is taken and before any device opens, closed in reverse once the
    // devices have closed, before the engine's services (threads, network) stop.
    std::vector<RuntimeModule> Layers;
    // Told of each problem when it happens.
    std::function<void(const RuntimeProblem&)> Report;
};

// The variant for tests: the same modules with no device of the machine's and nothing that
// outlives the test. The window is Platform (none given: a headless one), the sound goes to
// Audio (none: nowhere), drawing to Render (none: into memory); the data directory is taken
// without its lock, and no signal handler is installed.
struct RuntimeTestDevices {
    std::unique_ptr<PlatformBackend> Platform;
    std::unique_ptr<AudioBackend> Audio;
    std::unique_ptr<RenderBackend> Render;
};

// The engine's start-up and shutdown, written down once: every module opens in the order below
// and closes in the reverse order, however the run ends (the window closed, SIGTERM or SIGINT,
// the last of the counted frames, the game's own quit).
//
//   services      (the worker threads and the network start on first use)  | stopped
//   product       the identity every engine name comes from                 |
//   random        seeded when asked                                         |
//   data          the data directory: chosen, created, locked               |
//   <layers>      the entry point's (records read, error log, ...)          | closed (saves waited)
//   quit          game code's quit requests reach Application::Quit         | no longer
//   tweens        the tween step in the frame loop                          |
//   audio         the sound device                                          | closed
//   window        the platform's window (or none) and the quit signals      | closed
//   rendering     the renderer for the window, or into memory headless      | shut down
//   ui            the UI's input and layout in the frame loop               |
//   scene         the scene built                                           | quit hooks, destroyed
//   screenshot    asked for                                                 | written
//
// Frame-loop thread.
class Runtime {
public:
    // The program's run: opens every module, runs the frame loop until quit, closes them.
    enum class Outcome {
        Ran,
        NotStarted,         // a module refused to open (the data directory, a layer); said already
        WindowUnavailable,  // no window could be opened (the log says why)
    };
    struct Result {
        Outcome What = Outcome::Ran;
        bool ScreenshotWritten = true;  // or none was asked for
    };
    static Result Run(const RuntimeOptions& options);

    // The variant for tests: opens the same modules on the test's devices (RuntimeTestDevices)
    // and returns; the test drives the frames (Application::Frame, RunFrames) and calls Close.
    // False when a module refused to open; what opened before is closed again.
    static bool OpenForTests(const RuntimeOptions& options, RuntimeTestDevices devices = {});
    // Closes what Run or OpenForTests opened, in reverse order. Nothing open: nothing to do.
    static void Close();

    // The names of the modules open now, in the order they opened (for tests and diagnostics).
    static std::vector<std::string> GetOpenModules();
};

}  // namespace Engine
