#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/Backends/RecordingAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/DataDirectoryLock.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/ScopedEnv.h"
#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/UIModule.h"

namespace {

using namespace Engine;

// One list for the whole process, returned by reference so that all recorders add to it. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A window whose opening and closing are events.
class EventWindow final : public PlatformBackend {
public:
    bool Open(const WindowSettings& settings) override {
        // The title is part of the event, so a test can see that the product's window title
        // reached the backend.
        Events().push_back("window open: " + settings.title);
        return true;
    }
    void Close() override { Events().push_back("window closed"); }
    void PollEvents(std::vector<PlatformEvent>&) override {}
    void PresentClear(const Color&) override {}
    int GetWidth() const override { return 540; }
    int GetHeight() const override { return 960; }
};

class SceneObject final : public Behaviour {
public:
    // Recorded apart from OnDestroy because the order matters: the quit hook must run while the
    // scene object still exists.
    void OnApplicationQuit() override { Events().push_back("quit hook"); }
    void OnDestroy() override { Events().push_back("scene destroyed"); }
};

// A layer that notes what of the engine is open around it.
RuntimeModule NotingLayer(const std::string& name) {
    // Both callbacks copy the name, since they run long after this function has returned. The
    // first opens the layer and returns false to refuse; the second closes it.
    return {name,
            [name] {
                Events().push_back(name + " open, window " + (Application::GetBackend() ? "open" : "not open"));
                return true;
            },
            [name] {
                // Says "closed" where the opening line says "not open", and adds the render state,
                // so the event shows how much had been torn down by the time this layer closed.
                Events().push_back(name + " closed, window " + (Application::GetBackend() ? "open" : "closed") +
                                   ", rendering " + (RenderPipeline::GetBackend() ? "on" : "off"));
            }};
}

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        m_Data = std::filesystem::temp_directory_path() / ("runtime-" + std::to_string(::getpid()));
        // Removed but not created again, so each test starts without a data directory.
        std::filesystem::remove_all(m_Data);
        m_Options.Product = AppInfo::GetProduct();
        m_Options.DataDirectory = m_Data.string();
        m_Options.Scene = [] { GameObject::Create("Thing")->AddComponent<SceneObject>(); };
    }
    void TearDown() override {
        // Comes before the files are deleted and the identity is put back, so nothing is still
        // open on either. It also runs after tests that closed the runtime themselves or never got
        // it open.
        Runtime::Close();
        AppInfo::SetProduct(m_Program);  // the program's, which no reset undoes
        std::error_code ignored;
        std::filesystem::remove_all(m_Data, ignored);
    }
    // Each call makes a new set, because the unique_ptrs pass ownership of the devices to the
    // runtime that is opened.
    static RuntimeTestDevices Devices() {
        RuntimeTestDevices devices;
        devices.Platform = std::make_unique<EventWindow>();
        devices.Audio = std::make_unique<RecordingAudioBackend>();
        devices.Render = std::make_unique<NullBackend>();
        return devices;
    }

    // Read while the fixture is constructed, before a test can open the runtime under another
    // identity.
    const ProductIdentity m_Program = AppInfo::GetProduct();
    std::filesystem::path m_Data;
    RuntimeOptions m_Options;
};

TEST_F(RuntimeTest, ModulesOpenInOneOrderAndCloseInTheReverseOne) {
    m_Options.Layers = {NotingLayer("records"), NotingLayer("error log")};
    ASSERT_TRUE(Runtime::OpenForTests(m_Options, Devices()));
    // The layers take their place after "data" and before "quit", in the order given. They can
    // thus rely on the data directory, but not yet on a window.
    EXPECT_EQ(Runtime::GetOpenModules(),
              (std::vector<std::string>{"services", "product", "random", "data", "records", "error log", "quit",
                                        "tweens", "audio", "window", "rendering", "ui", "scene", "screenshot"}));
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioSystem::GetBackend()), nullptr);
    EXPECT_TRUE(UIModule::IsInstalled());
    Application::RunFrames(3, 1.0f / 60.0f);

    Runtime::Close();
    EXPECT_TRUE(Runtime::GetOpenModules().empty());
    // Closing mirrors opening: the scene goes first, then the window, then the layers, last one
    // first. The layers opened before the window, so they close after it and find rendering off.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "records open, window not open",
                            "error log open, window not open",
                            "window open: " + m_Options.Product.WindowTitle,
                            "quit hook",
                            "scene destroyed",
                            "window closed",
                            "error log closed, window closed, rendering off",
                            "records closed, window closed, rendering off",
                        }));
    // GetBackend returns a reference, so a backend still answers after closing; it just must not
    // be the recording one.
    EXPECT_EQ(dynamic_cast<RecordingAudioBackend*>(&AudioSystem::GetBackend()), nullptr);  // the device closed
}

TEST_F(RuntimeTest, AModuleThatRefusesClosesWhatOpenedBeforeIt) {
    // The middle layer refuses. "records" must then be closed again, while "autoplay" must leave
    // no event because its turn never comes.
    m_Options.Layers = {NotingLayer("records"), {"state log", [] { return false; }}, NotingLayer("autoplay")};
    EXPECT_FALSE(Runtime::OpenForTests(m_Options, Devices()));
    EXPECT_TRUE(Runtime::GetOpenModules().empty());
    EXPECT_EQ(Events(), (std::vector<std::string>{"records open, window not open",
                                                  "records closed, window closed, rendering off"}));
}

TEST_F(RuntimeTest, AnUnusableDataDirectoryStopsTheStartAndIsReported) {
    std::vector<RuntimeProblem::Kind> reported;
    // Captures by reference, so `reported` has to stay alive for as long as the runtime may call
    // this.
    m_Options.Report = [&](const RuntimeProblem& problem) { reported.push_back(problem.What); };
    std::filesystem::create_directories(m_Data.parent_path());
    { std::ofstream(m_Data.string() + "-file") << "x"; }
    m_Options.DataDirectory = m_Data.string() + "-file/data";  // under a file: cannot be made
    m_Options.Layers = {NotingLayer("records")};
    EXPECT_FALSE(Runtime::OpenForTests(m_Options, Devices()));
    // This file is a sibling of m_Data, so TearDown's removal would not reach it.
    std::filesystem::remove(m_Data.string() + "-file");
    EXPECT_EQ(reported, std::vector<RuntimeProblem::Kind>{RuntimeProblem::Kind::DataDirectoryUnusable});
    EXPECT_TRUE(Events().empty());  // no layer opened
}

// The engine names nothing of the product's own: what it calls the product's files, folders,
// settings and window comes from the identity the entry point passes in.
TEST_F(RuntimeTest, TheProductPassedInNamesTheEnginesFilesSettingsAndWindow) {
    m_Options.Product = {"org.example.widget", "Acme/Widget", "Widget", "WIDGET_"};
    // An explicit directory would hide the one derived from the product, so the option is emptied.
    m_Options.DataDirectory.clear();
    const std::filesystem::path home = m_Data / "xdg";
    ScopedEnv data("XDG_DATA_HOME", home.c_str());
    ScopedEnv cache("XDG_CACHE_HOME", (m_Data / "cache").c_str());
    // Either variable could be set in the shell that runs the tests, and the second one outranks
    // the XDG folder, as the inner block below shows.
    ScopedEnv programs("FUSERELAY_DATA_DIR", nullptr);
    ScopedEnv widgets("WIDGET_DATA_DIR", nullptr);
    ASSERT_TRUE(Runtime::OpenForTests(m_Options, Devices()));

    EXPECT_EQ(AppInfo::GetIdentifier(), "org.example.widget");
    EXPECT_EQ(Paths::GetPersistentDataPath(), (home / "Acme/Widget").string());
    EXPECT_TRUE(std::filesystem::is_directory(home / "Acme/Widget"));
    EXPECT_EQ(Paths::GetTemporaryCachePath(), (m_Data / "cache/Acme/Widget").string());
    EXPECT_EQ(DataDirectoryLock::FileName(), "Widget.lock");
    EXPECT_EQ(Application::GetOptions().Title, "Widget");
    {
        // The product's prefix "WIDGET_" joined with "DATA_DIR" gives the variable name. The
        // runtime is already open here, so the path must follow the environment at the time of the
        // call and not a value kept from the start.
        ScopedEnv chosen("WIDGET_DATA_DIR", (m_Data / "chosen").c_str());
        EXPECT_EQ(AppInfo::GetEnvironment("DATA_DIR"), (m_Data / "chosen").string());
        EXPECT_EQ(Paths::GetPersistentDataPath(), (m_Data / "chosen").string());
    }
    ScopedEnv other("FUSERELAY_FONT", "/not/ours.ttf");
    EXPECT_EQ(AppInfo::GetEnvironment("FONT"), "");  // another product's setting
}

}  // namespace
