/*
 * Builds small scenes and checks what application start-up does around them: the order of hooks,
 * wake-ups and state changes, which objects land in the runtime registries, and where errors go
 * afterwards. Recorders append names to one shared list, which is then compared as a whole. Scenes
 * are built inside a Scene::Load callback, so that start-up runs over the finished scene and not
 * during its construction. Tests that try several scenes call StartOver between them, since
 * registries, hooks and logs belong to the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BaseLib/Framework/App/GameStateController.h"
#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/Program.h"
#include "BaseLib/Framework/App/RemoteRegistrar.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/Startup.h"
#include "BaseLib/Framework/App/TrackController.h"
#include "BaseLib/Framework/App/TrackTool.h"
#include "BaseLib/Framework/App/UnhandledError.h"
#include "BaseLib/Hub/Analytics/Scheduler.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIModule.h"
#include "Sdk/Analytics/Analytics.h"
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Calls = std::vector<std::string>;

// The list lives outside the fixture because the scene hooks are plain functions with no fixture
// to write to.
Calls& Recorded() {
    static Calls calls;
    return calls;
}
void Record(std::string what) { Recorded().push_back(std::move(what)); }

const char* YesNo(bool value) { return value ? "yes" : "no"; }

struct RecordedStartup : Startup {  // keeps Startup's execution order
    void HandleStartupState() override {
        // Recorded before the base handler runs, so that whatever the base handler triggers, such
        // as the remote settings call, comes after it in the list.
        Record("Startup.HandleStartup");
        Startup::HandleStartupState();
    }
};

// An ordinary component: what the registries hold when it wakes, and the states it receives.
struct Ordinary : GameStateController {
    void Awake() override {
        // Recorded before Subscribe, which can deliver the current state at once; the other way
        // round, the state entries would come ahead of the Awake entry.
        Record(std::string("A.Awake camera=") + YesNo(RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea)) +
               " host=" + YesNo(RuntimeData<Engine::Behaviour>::GetSingleton().Get(RuntimeKey::MainBehaviour)) +
               " canvas=" + YesNo(RuntimeData<Engine::Canvas>::GetSingleton().Get(RuntimeKey::UICanvas)));
        Subscribe();
    }
    void OnDestroy() override { Unsubscribe(); }
    void Start() override { Record("A.Start"); }
    void HandleStartupState() override { Record("A.HandleStartup"); }
    void HandleInitializedState() override { Record("A.HandleInitialized"); }
};

// Replaces the recording Awake with a bare Subscribe. Both state handlers still record, so a
// replay of the earlier startup state would show up in the list.
struct Late : Ordinary {
    void Awake() override { Subscribe(); }
    void HandleStartupState() override { Record("Late.HandleStartup"); }
    void HandleInitializedState() override { Record("Late.HandleInitialized"); }
};

void RecordAfterLoad() { Record(std::string("AfterLoad analytics=") + YesNo(Sdk::Analytics::IsInitialized())); }
void RecordBeforeLoad() {
    // Runs ahead of the scene, so the remote settings callback is in place by the time start-up
    // calls it.
    Record("BeforeLoad");
    RemoteRegistrar::SetPromotingAppInitRemoteSettings([] { Record("PromotingApp.InitRemoteSettings"); });
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { Configure(); }
    // Everything as at the start, then this fixture's set-up again.
    static void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    static void Configure() {
        // At or above the lowest version that records engine messages.
        Engine::AppInfo::SetVersion("1.3");
        // A process reset knows nothing of this list, so it is emptied here for both SetUp and
        // StartOver.
        Recorded().clear();
    }
    // Recorders around the start-up hooks the framework registers itself (Startup's after-load
    // hooks among them); the recording declaration is connected after the promotion connects
    // its own.
    static void RegisterHooks() {
        using Engine::SceneHookStage;
        Engine::SceneHooks::Register(SceneHookStage::BeforeSceneLoad, &RecordBeforeLoad, "RecordBeforeLoad");
        Engine::SceneHooks::Register(SceneHookStage::AfterSceneLoad, &RecordAfterLoad, "RecordAfterLoad");
    }
    // Call this inside a Scene::Load callback. Cameras and canvases may be created after it and
    // are still found, because start-up searches once the callback has returned. The returned
    // pointer belongs to the scene.
    static Startup* BuildProgramAndStartup() {
        Engine::GameObject* app = Engine::GameObject::Create("App");
        Engine::GameObject::Create("Program", app->GetTransform())->AddComponent<Program>();
        return Engine::GameObject::Create("Startup")->AddComponent<RecordedStartup>();
    }
    static Engine::Camera* MakeCamera(const char* name, const char* tag = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        // Without a tag, the camera can be found by its object's name alone.
        if (tag) go->SetTag(tag);
        return go->AddComponent<Engine::Camera>();
    }
    static Engine::Camera* RegisteredCamera() { return RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea); }
    static Engine::Behaviour* RegisteredHost() {
        return RuntimeData<Engine::Behaviour>::GetSingleton().Get(RuntimeKey::MainBehaviour);
    }
};

TEST_F(StartupTest, StartupFillsTheRegistriesBeforeOrdinaryComponentsWakeAndAfterLoadHooksRunLast) {
    RegisterHooks();
    Engine::Scene::Load([] {
        // The build order is deliberately unhelpful: the ordinary component comes before Startup,
        // and the camera and canvas come after it. The expected list therefore shows execution
        // order at work, not creation order.
        Engine::GameObject::Create("A")->AddComponent<Ordinary>();  // built first, wakes after Startup
        BuildProgramAndStartup();
        MakeCamera("Cam", "MainCamera");
        Engine::GameObject::Create("UICanvas")->AddComponent<Engine::Canvas>();
    });
    // Start comes after the after-load hooks, so a frame is run before the list is compared.
    Engine::Application::Frame(1.0f / 60.0f);

    EXPECT_EQ(Recorded(), (Calls{"BeforeLoad", "Startup.HandleStartup", "PromotingApp.InitRemoteSettings",
                                 "A.Awake camera=yes host=yes canvas=yes", "A.HandleStartup", "A.HandleInitialized",
                                 "AfterLoad analytics=yes", "A.Start"}));
    EXPECT_EQ(Engine::Platform::GetSleepTimeout(), Startup::c_SleepTimeout);

    // The engine log is hooked into the error log.
    Engine::LogStream::Write(Engine::LogType::Error, "after start-up", "at test");
    EXPECT_EQ(Log::GetPending().size(), 1u);

    // A component created later receives the current state only.
    Recorded().clear();
    Engine::GameObject::Create("Late")->AddComponent<Late>();
    // The application is already initialized, so Subscribe delivers that state during
    // AddComponent, with no frame needed and no startup state before it.
    EXPECT_EQ(Recorded(), Calls{"Late.HandleInitialized"});
}

TEST_F(StartupTest, MainCameraIsTheTaggedOneElseNamedMainCameraElseNamedMainSpaceCamera) {
    // The build step is a plain function pointer, so the lambdas in the table cannot capture
    // anything.
    struct Case { const char* what; const char* expected; void (*build)(); };
    // The search settles on the first object that matches and does not fall back if that object is
    // unusable. A disabled tagged camera, or an object named MainCamera with no camera on it,
    // therefore gives null even where another candidate exists.
    const Case cases[] = {
        {"tagged camera, preferred over the names", "Cam",
         [] { MakeCamera("Main Camera"); MakeCamera("Cam", "MainCamera"); }},
        {"named MainCamera, untagged", "MainCamera", [] { MakeCamera("Main Camera"); MakeCamera("MainCamera"); }},
        {"named Main Camera, untagged", "Main Camera", [] { MakeCamera("Main Camera"); }},
        {"tagged but disabled", nullptr,
         [] { MakeCamera("Cam", "MainCamera")->SetEnabled(false); }},
        {"an object named MainCamera without a camera hides Main Camera", nullptr,
         [] { Engine::GameObject::Create("MainCamera"); MakeCamera("Main Camera"); }},
        {"no camera", nullptr, [] {}},
    };
    for (const Case& c : cases) {
        // Without this, a camera registered by the previous case could pass for the result of this
        // one.
        StartOver();
        Startup* startup = nullptr;
        Engine::Scene::Load([&] {
            startup = BuildProgramAndStartup();
            c.build();
        });
        Engine::Camera* camera = RegisteredCamera();
        if (c.expected) {
            ASSERT_NE(camera, nullptr) << c.what;
            EXPECT_EQ(camera->GetGameObject()->GetName(), c.expected) << c.what;
            EXPECT_EQ(RegisteredHost(), startup) << c.what;
        } else {
            EXPECT_EQ(camera, nullptr) << c.what;
            // The host behaviour is registered together with the camera: when no camera is found,
            // the host entry stays empty too.
            EXPECT_EQ(RegisteredHost(), nullptr) << c.what;
        }
    }
}

TEST_F(StartupTest, UICanvasIsFoundByNameElseByTag) {
    struct Case { const char* name; const char* tag; bool found; };
    // The name matches without a tag, the tag matches under another name, and with neither the
    // entry stays null.
    const Case cases[] = {{"UICanvas", nullptr, true}, {"Canvas", "UICanvas", true}, {"Canvas", nullptr, false}};
    for (const Case& c : cases) {
        StartOver();
        Engine::Canvas* canvas = nullptr;
        Engine::Scene::Load([&] {
            BuildProgramAndStartup();
            Engine::GameObject* go = Engine::GameObject::Create(c.name);
            if (c.tag) go->SetTag(c.tag);
            canvas = go->AddComponent<Engine::Canvas>();
        });
        EXPECT_EQ(RuntimeData<Engine::Canvas>::GetSingleton().Get(RuntimeKey::UICanvas), c.found ? canvas : nullptr)
            << c.name;
        // The canvas's rect transform has its own registry and must be filled or left empty in
        // step with the canvas.
        EXPECT_EQ(RuntimeData<Engine::RectTransform>::GetSingleton().Get(RuntimeKey::UICanvasRectTrans),
                  c.found ? canvas->GetRectTransform() : nullptr)
            << c.name;
    }
}

// The error hooks start-up installs (the unhandled-error handler, the engine log's listener) go
// with a reset of the process state, and the terminate handler from before them comes back.
TEST_F(StartupTest, ItsErrorHooksDoNotOutliveAReset) {
    // Static, so that the sender below can be a lambda without captures and never refers to a
    // local that has gone. It keeps its contents if the test is repeated, hence the clear.
    static std::vector<std::string> s_Sent;
    s_Sent.clear();
    // Taken before the scene loads, because start-up replaces the handler.
    const std::terminate_handler before = std::get_terminate();
    Engine::Scene::Load([] { BuildProgramAndStartup(); });
    // If start-up had installed nothing, the comparison after the reset would prove nothing, so
    // the test stops here in that case.
    ASSERT_NE(std::get_terminate(), before);
    Engine::LogStream::Write(Engine::LogType::Error, "hooked", "at test");
    ASSERT_EQ(Log::GetPending().size(), 1u);

    StartOver();
    // Set after the reset, which would otherwise come between the sender and the errors it is
    // meant to catch. The pending list and the sent list are both checked, so an error that still
    // got through would show whichever way it went.
    Log::SetSender([](const std::string& text) { s_Sent.push_back(text); });
    EXPECT_EQ(std::get_terminate(), before);
    Engine::LogStream::Write(Engine::LogType::Error, "after the reset", "at test");
    EXPECT_TRUE(Log::GetPending().empty());
    // With start-up's handler gone, raising an error sends nothing, and control returns to the
    // test.
    UnhandledError::Raise(std::make_exception_ptr(std::runtime_error("after the reset")));
    EXPECT_TRUE(s_Sent.empty());
}

TEST_F(StartupTest, AWorkerThreadErrorGivesOneReportWithItsOwnText) {
    Engine::Scene::Load([] { BuildProgramAndStartup(); });
    Engine::ThreadPool::Run([] { throw std::runtime_error("worker failed"); });
    // The job must have thrown before the frame runs, or its message would miss the delivery on
    // that frame.
    Engine::ThreadPool::WaitIdle();
    Engine::Application::Frame(1.0f / 60.0f);  // worker messages are delivered on the frame loop

    const std::vector<std::string> pending = Log::GetPending();
    // One failure must not be reported twice, and the entry must carry the exception's type and
    // message and not a general text.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(pending[0].find("Exception\nstd::runtime_error: worker failed\n"), std::string::npos) << pending[0];
}

// A thread the engine does not own lets its error escape: the process ends, but the error is
// in the analytics events first, once.
TEST_F(StartupTest, AnErrorEscapingAThreadIsRecordedBeforeTheProcessEnds) {
    // The scene and the extra thread are started inside the death test, so the child starts as a
    // fresh process instead of a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death-test child runs this body again: it takes the parent's directory from the
    // environment it inherits.
    constexpr const char* kDirectoryVariable = "STARTUP_TEST_UNHANDLED_DIR";
    // The parent finds the variable unset and names the directory after its own process id. The
    // child finds it set and skips this block; with its own id it would write to a directory that
    // the parent does not read.
    if (!std::getenv(kDirectoryVariable)) {
        const std::string own = (std::filesystem::temp_directory_path() / ("startup-unhandled-" + std::to_string(::getpid()))).string();
        ::setenv(kDirectoryVariable, own.c_str(), 1);
        std::filesystem::remove_all(own);
    }
    const std::filesystem::path directory = std::getenv(kDirectoryVariable);
    // The block runs in the child alone, so the parent learns of it through the error output and
    // the files left in the directory. The join keeps the child from reaching the end of the block
    // before the error has escaped the thread.
    EXPECT_DEATH(
        {
            Sdk::Analytics::SetDataDirectory(directory);
            Engine::Scene::Load([] { BuildProgramAndStartup(); });
            std::thread([] { throw std::logic_error("escaped the thread"); }).join();
        },
        "escaped the thread");
    std::ifstream events(directory / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(events, line);) lines.push_back(line);
    // Directory and variable are cleaned up before the assertions, since a failing ASSERT returns
    // at once. A variable left set would make a repeat of the test in this process take the
    // child's path.
    std::filesystem::remove_all(directory);
    ::unsetenv(kDirectoryVariable);
    // One line means the error was written once, and that the write was complete before the
    // process ended.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("std::logic_error: escaped the thread"), std::string::npos) << lines[0];
}

}  // namespace
