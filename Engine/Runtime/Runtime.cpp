/*
 * Turns the run's options into one ordered list of modules, opens them front to back and closes
 * them back to front. Run and OpenForTests get that list from the same function, which is told of
 * test devices by a pointer that is null for a normal run. A module that opens leaves its name and
 * close function on a shared stack, and Close pops that stack, so a start that fails halfway and a
 * normal end take the same way down. A module that refuses to open stores the outcome in the
 * shared state first, and Run hands it back.
 */
#include "Engine/Runtime/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/QuitSignals.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/DataDirectoryLock.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UIModule.h"

namespace Engine {

namespace {

struct OpenModule {
    std::string Name;
    std::function<void()> Close;
};

struct State {
    std::vector<OpenModule> open;  // in the order they opened
    // Means something only after OpenAll returned false: OpenAll sets it to Ran at the start, and
    // the module that refuses overwrites it.
    Runtime::Outcome failure = Runtime::Outcome::Ran;
    bool screenshotWritten = true;
};

State& S() {
    static State* const state = new State;  // closing may run from late static destructors' callers
    return *state;
}

// What is open is forgotten, not closed: each module's own state has a reset of its own.
const StateReset c_Reset{ResetStage::Modules, [] { S() = State{}; }};

// What the test's devices hand over once; std::function needs copyable captures.
struct SharedDevices {
    // Emptied piece by piece: the audio, window and rendering modules each move their own pointer
    // out when they open.
    RuntimeTestDevices Devices;
};

void SetWindowIcon(const std::filesystem::path& icon) {
    PlatformBackend* backend = Application::GetBackend();
    // Only a window shows an icon: headless runs skip decoding the picture.
    if (icon.empty() || !backend || !backend->GetNativeWindow()) return;
    // A picture that cannot be loaded is no reason to stop: the window keeps the icon it has.
    const auto picture = Texture::LoadPng(AssetsPath::GetAssetsDirectory() / icon);
    if (picture)
        backend->SetIcon(picture->GetWidth(), picture->GetHeight(),
                         reinterpret_cast<const std::uint8_t*>(picture->TopDownData()));
}

// Reports go out from here, but only the return value stops the start. It is false without a
// usable directory or when another copy holds the lock, and true, with a report, when no lock
// could be made.
bool TakeDataDirectory(const RuntimeOptions& o, bool lock) {
    const auto report = [&o](RuntimeProblem problem) {
        if (o.Report) o.Report(problem);
    };
    // Set before the path is read back, so that the checks below work on the chosen directory.
    if (!o.DataDirectory.empty()) Paths::SetPersistentDataPath(o.DataDirectory);
    const std::string data = Paths::GetPersistentDataPath();
    if (data.empty()) {
        report({RuntimeProblem::Kind::NoDataDirectory, {}, {}});
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // The error code is what counts: create_directories also returns false when the directory was
    // already there, which is the usual case and no error.
    if (ec) {
        report({RuntimeProblem::Kind::DataDirectoryUnusable, data, ec.message()});
        return false;
    }
    if (!lock) return true;
    // One copy per data directory: a second one would save over the first one's records.
    const DataDirectoryLock::Result taken = DataDirectoryLock::Acquire(data);
    if (taken.Status == DataDirectoryLock::Outcome::InUse) {
        report({RuntimeProblem::Kind::DataDirectoryInUse, data, taken.Detail});
        return false;
    }
    if (taken.Status == DataDirectoryLock::Outcome::Unavailable)
        report({RuntimeProblem::Kind::DataDirectoryUnlocked, data, taken.Detail});
    return true;
}

// The one list, bottom up. `test` null: the program's own devices.
std::vector<RuntimeModule> Modules(const RuntimeOptions& o, std::shared_ptr<SharedDevices> test) {
    ApplicationOptions window = o.Application;
    window.Title = o.Product.WindowTitle;
    window.Opened = window.Stopped = window.Closing = nullptr;
    // Decided while the list is built, before the window module moves the pointer out. A test
    // without a window backend runs headless whatever its options say.
    if (test && !test->Devices.Platform) window.Headless = true;

    std::vector<RuntimeModule> modules;
    // Started on first use; stopped last, once nothing above can queue work.
    modules.push_back({"services", {}, [] {
                           HttpClient::Shutdown();
                           ThreadPool::Shutdown();
                       }});
    modules.push_back({"product", [product = o.Product] {
                           AppInfo::SetProduct(product);
                           return true;
                       }});
    modules.push_back({"random", [seed = o.Seed] {
                           // Asks whether a seed was given, not what it is: a seed of 0 is applied
                           // like any other.
                           if (seed) Random::InitState(*seed);
                           return true;
                       }});
    modules.push_back({"data",
                       [o, lock = !test] {
                           if (TakeDataDirectory(o, lock)) return true;
                           // The close function of a module that refused is not run, so the path
                           // set from the options is undone here.
                           if (!o.DataDirectory.empty()) Paths::SetPersistentDataPath({});
                           S().failure = Runtime::Outcome::NotStarted;
                           return false;
                       },
                       [chosen = !o.DataDirectory.empty()] {
                           // Works from a flag copied when the list was built: after OpenForTests
                           // has returned, the options may be gone by the time this runs.
                           if (chosen) Paths::SetPersistentDataPath({});
                       }});
    for (const RuntimeModule& layer : o.Layers)
        modules.push_back({layer.Name,
                           [open = layer.Open] {
                               // A layer without an open function counts as opened. The wrapper
                               // exists to record the outcome, which a layer's own function has no
                               // access to.
                               if (!open || open()) return true;
                               S().failure = Runtime::Outcome::NotStarted;
                               return false;
                           },
                           layer.Close});
    modules.push_back({"quit",
                       [] {
                           Platform::SetQuitHandler(&Application::Quit);
                           return true;
                       },
                       [] { Platform::SetQuitHandler({}); }});
    modules.push_back({"tweens", [] {
                           TweenManager::InstallFrameHook();
                           return true;
                       }});
    modules.push_back({"audio",
                       [test, headless = window.Headless] {
                           // Whatever happens here, the module opens: sound is not a condition for
                           // the run. A test that brings no audio backend leaves the audio system
                           // untouched.
                           if (!test) {
                               AudioDeviceOptions device;
                               device.Headless = headless;
                               AudioSystem::OpenDevice(device);  // without one, silence (logged)
                           } else if (test->Devices.Audio) {
                               AudioSystem::SetBackend(std::move(test->Devices.Audio));
                           }
                           return true;
                       },
                       [] { AudioSystem::CloseDevice(); }});
    modules.push_back({"window",
                       [test, window, icon = o.WindowIcon] {
                           // The backend handed over is null both for a normal run and for a test
                           // that brought none; the latter was made headless above.
                           if (!Application::Open(window, test ? std::move(test->Devices.Platform) : nullptr)) {
                               S().failure = Runtime::Outcome::WindowUnavailable;
                               return false;
                           }
                           // After the window system started: SDL keeps its own handlers only while
                           // nobody else has one. Kept to the end of the process, so that a signal
                           // while the records are saved is noted, not fatal.
                           if (!test) QuitSignals::Install();
                           SetWindowIcon(icon);
                           return true;
                       },
                       [] { Application::Close(); }});
    modules.push_back({"rendering",
                       [test] {
                           // Without a renderer the run goes on undrawn; the pipeline said why.
                           if (test && test->Devices.Render)
                               RenderPipeline::SetBackend(std::move(test->Devices.Render));
                           else RenderPipeline::InstallForApplication();
                           return true;
                       },
                       [] { RenderPipeline::Shutdown(); }});
    modules.push_back({"ui", [] {
                           UIModule::Install();
                           return true;
                       }});
    modules.push_back({"scene",
                       [scene = o.Scene] {
                           if (scene) Scene::Load(scene);
                           return true;
                       },
                       [] { Application::EndScene(); }});
    // Opened last and so closed first: the screenshot is finished while the scene, the renderer
    // and the window are still up.
    modules.push_back({"screenshot",
                       [request = o.Screenshot] {
                           if (request) Screenshot::Request(*request);
                           S().screenshotWritten = true;
                           return true;
                       },
                       [] { S().screenshotWritten = Screenshot::Finish(); }});
    return modules;
}

// Takes the list by value because names and close functions are moved out of it onto the stack.
bool OpenAll(std::vector<RuntimeModule> modules) {
    State& s = S();
    s.failure = Runtime::Outcome::Ran;
    for (RuntimeModule& module : modules) {
        // A module without an open function, such as the services, counts as opened and still gets
        // its close. The one that refuses is not on the stack yet, so it must undo its own partial
        // work.
        if (module.Open && !module.Open()) {
            Runtime::Close();
            return false;
        }
        s.open.push_back({std::move(module.Name), std::move(module.Close)});
    }
    return true;
}

}  // namespace

Runtime::Result Runtime::Run(const RuntimeOptions& options) {
    // After a failed start the screenshot flag is true whatever was asked for, so it says
    // something only when the outcome is Ran.
    if (!OpenAll(Modules(options, nullptr))) return {S().failure, true};
    Application::Loop();
    Close();
    // Read after Close, because the close function of the screenshot module is what stores the
    // final answer.
    return {Outcome::Ran, S().screenshotWritten};
}

bool Runtime::OpenForTests(const RuntimeOptions& options, RuntimeTestDevices devices) {
    auto test = std::make_shared<SharedDevices>();
    test->Devices = std::move(devices);
    return OpenAll(Modules(options, std::move(test)));
}

void Runtime::Close() {
    State& s = S();
    // Looks at the stack afresh on each pass. If a close function calls Close itself, the inner
    // call takes the remaining modules and this loop then finds nothing left.
    while (!s.open.empty()) {
        // Taken off first: a module's close may reach code that asks what is open.
        OpenModule module = std::move(s.open.back());
        s.open.pop_back();
        if (module.Close) module.Close();
    }
}

std::vector<std::string> Runtime::GetOpenModules() {
    std::vector<std::string> names;
    for (const OpenModule& module : S().open) names.push_back(module.Name);
    return names;
}

}  // namespace Engine
