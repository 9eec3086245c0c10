/*
 * Drives the application loop frame by frame and checks what a frame runs, in which order, and how
 * pausing, suspension and quitting change it. Hooks, behaviours, tasks and posted actions append
 * text to the call list shared through CoreTest, and a test takes that list after one or more
 * frames and compares it whole. Window events come from a FakeWindow that a test fills and a
 * FakeBackend hands to the application. The last two tests go without the fake: one runs headless,
 * the other opens a real SDL window.
 */
#include <cstdlib>

#include "CoreFixture.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Backends/SdlWindowBackend.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"

namespace {

using namespace Engine;
using Calls = std::vector<std::string>;

// The texts recorded for a frame start with the number of their step, so a wrong order shows at
// once in a failed comparison.
void Record(const char* what) { CoreTest::Calls().push_back(what); }

class ApplicationTest : public CoreTest::Fixture {};

// Everything the test tells the fake window, and what the application did with it.
struct FakeWindow {
    // Events wait here until the next poll, which empties the list.
    std::vector<PlatformEvent> pending;
    // Counts the clear frames, which the application presents when no render hook draws.
    int presents = 0;
    bool open = false;
};

// The application takes ownership of the backend, so the state sits in a FakeWindow outside it,
// where the test can still fill and read it. The backend does not own that window.
class FakeBackend final : public PlatformBackend {
public:
    explicit FakeBackend(FakeWindow* window) : m_Window(window) {}
    // The single = is meant: it marks the window open and returns true as the result of Open.
    bool Open(const WindowSettings&) override { return m_Window->open = true; }
    void Close() override { m_Window->open = false; }
    void PollEvents(std::vector<PlatformEvent>& out) override {
        // Appends to whatever the caller's list already holds, then clears the source, so an event
        // is delivered once and a quit request is not repeated on later frames.
        out.insert(out.end(), m_Window->pending.begin(), m_Window->pending.end());
        m_Window->pending.clear();
    }
    void PresentClear(const Color&) override { ++m_Window->presents; }
    int GetWidth() const override { return 540; }
    int GetHeight() const override { return 960; }

private:
    FakeWindow* m_Window;
};

PlatformEvent Event(PlatformEvent::Type type) {
    PlatformEvent e;
    e.type = type;
    return e;
}

class StepRecorder : public Behaviour {
public:
    void Start() override { Record("3 start"); }
    void Update() override { Record("4 update"); }
    void LateUpdate() override { Record("8 late update"); }
    void Invoked() { Record("5 invocation"); }
};

class DestroyRecorder : public Behaviour {
public:
    void OnDestroy() override { Record("11 deferred destruction"); }
};

Task<void> AfterNextFrame() {
    co_await Tasks::NextFrame();
    Record("6 task after next frame");
}

Task<void> AtEndOfFrame() {
    co_await Tasks::EndOfFrame();
    Record("10 end of frame");
}

// The hooks are added in the order render, tweens, input, the reverse of how they run, so the
// order checked comes from the step they name and not from registration.
TEST_F(ApplicationTest, AFrameRunsItsElevenStepsInOrder) {
    FakeWindow window;
    ASSERT_TRUE(Application::Open({}, std::make_unique<FakeBackend>(&window)));
    FrameHooks::Add(FrameStep::Render, [] { Record("9 render"); });
    FrameHooks::Add(FrameStep::Tweens, [] { Record("7 tweens"); });
    FrameHooks::Add(FrameStep::Input, [] {
        Record(Application::GetFrameEvents().size() == 1 ? "1 input" : "1 input without the event");
    });
    window.pending.push_back(Event(PlatformEvent::Type::PointerDown));
    // Outside a frame AddComponent does not call Start; that waits for step 3 of the next frame.
    auto* steps = GameObject::Create("Steps")->AddComponent<StepRecorder>();
    // Requested before the frame begins, a delay of zero is due in that frame's step 5.
    steps->Invoke(&StepRecorder::Invoked, 0.0f);
    // The object itself survives: Destroy is given the component, whose OnDestroy runs as the last
    // step of the frame.
    Object::Destroy(GameObject::Create("Doomed")->AddComponent<DestroyRecorder>());
    MainThread::Post([] { Record("2 posted action"); });
    Tasks::Run(AfterNextFrame(), steps);
    Tasks::Run(AtEndOfFrame(), steps);

    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"1 input", "2 posted action", "3 start", "4 update", "5 invocation",
                                  "6 task after next frame", "7 tweens", "8 late update", "9 render", "10 end of frame",
                                  "11 deferred destruction"}));
    EXPECT_EQ(window.presents, 0);  // a render layer draws: no clear frame
}

// A full-screen ad covers the game: only what serves the cover runs, and a resume posted from
// the ad's close lets that same frame's updates run again.
TEST_F(ApplicationTest, SuspendedGameUpdatesKeepInputPostedActionsRenderAndDestruction) {
    FakeWindow window;
    ASSERT_TRUE(Application::Open({}, std::make_unique<FakeBackend>(&window)));
    FrameHooks::Add(FrameStep::Render, [] { Record("9 render"); });
    FrameHooks::Add(FrameStep::Tweens, [] { Record("7 tweens"); });
    FrameHooks::Add(FrameStep::Input, [] { Record("1 input"); });
    Time::SetTimeScale(0.5f);
    auto* steps = GameObject::Create("Steps")->AddComponent<StepRecorder>();
    // Gets Start out of the way, and its calls are dropped, so the later lists hold only what
    // suspension lets through.
    Frame(0.1f);
    TakeCalls();

    Application::SetGameUpdatesSuspended(true);
    // These four requests are made while suspended. The invocation and both tasks stay pending
    // through the two frames below; the destruction is carried out at the end of the first.
    steps->Invoke(&StepRecorder::Invoked, 0.0f);
    Tasks::Run(AfterNextFrame(), steps);
    Tasks::Run(AtEndOfFrame(), steps);
    Object::Destroy(GameObject::Create("Doomed")->AddComponent<DestroyRecorder>());
    MainThread::Post([] { Record("2 posted action"); });
    const float gameTime = Time::GetTime();
    const float realTime = Time::GetUnscaledTime();
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(TakeCalls(), (Calls{"1 input", "2 posted action", "9 render", "11 deferred destruction", "1 input",
                                  "9 render"}));
    EXPECT_FLOAT_EQ(Time::GetTime(), gameTime) << "game time stands still";
    EXPECT_FLOAT_EQ(Time::GetDeltaTime(), 0.0f);
    // Unscaled time keeps running: two frames of 0.1 give 0.2, while game time has not moved.
    EXPECT_NEAR(Time::GetUnscaledTime() - realTime, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 0.5f) << "the scale game code set is kept";

    // Posted actions are step 2, ahead of the updates, so lifting the suspension here lets steps 4
    // to 10 run in the same frame. The invocation is the exception, because game time did not
    // advance in that frame.
    MainThread::Post([] {
        Record("2 ad closed");
        Application::SetGameUpdatesSuspended(false);
    });
    Frame(0.1f);
    EXPECT_EQ(TakeCalls(), (Calls{"1 input", "2 ad closed", "4 update", "6 task after next frame", "7 tweens",
                                  "8 late update", "9 render", "10 end of frame"}));
    EXPECT_FLOAT_EQ(Time::GetTime(), gameTime) << "the frame began suspended";
    Frame(0.1f);
    // The first frame to begin unsuspended advances game time by 0.1 * 0.5 = 0.05, which makes the
    // waiting invocation due.
    EXPECT_NEAR(Time::GetTime() - gameTime, 0.05f, 1e-5f);
    EXPECT_EQ(TakeCalls(), (Calls{"1 input", "4 update", "5 invocation", "7 tweens", "8 late update", "9 render"}))
        << "the invocation waits for game time to pass";
    Application::Shutdown();
}

class AppRecorder : public Behaviour {
public:
    std::string Label;
    explicit AppRecorder(std::string label) : Label(std::move(label)) {}
    void OnApplicationPause(bool paused) override { CoreTest::Calls().push_back(Label + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { CoreTest::Calls().push_back(Label + ".Quit"); }
};

TEST_F(ApplicationTest, PauseResumeAndAQuitThatCanBeVetoed) {
    FakeWindow window;
    ASSERT_TRUE(Application::Open({}, std::make_unique<FakeBackend>(&window)));
    GameObject::Create("A")->AddComponent<AppRecorder>("A");
    // A disabled behaviour hears neither pause nor quit, so no "Off" entry appears in the lists
    // below.
    GameObject::Create("Off")->AddComponent<AppRecorder>("Off")->SetEnabled(false);

    // Two reasons to pause arrive in one poll, yet the behaviour hears a single Pause, and a
    // single Resume once both are gone.
    window.pending = {Event(PlatformEvent::Type::FocusLost), Event(PlatformEvent::Type::Minimised)};
    Frame();
    EXPECT_TRUE(Application::IsPaused());
    window.pending = {Event(PlatformEvent::Type::Restored)};  // still without focus
    Frame();
    window.pending = {Event(PlatformEvent::Type::FocusGained)};
    Frame();
    EXPECT_EQ(TakeCalls(), (Calls{"A.Pause", "A.Resume"}));
    // Nothing renders yet: the clear colour every frame but the minimised one.
    EXPECT_EQ(window.presents, 2);

    bool allow = false;
    int asked = 0;
    // Captured by reference, so changing allow later changes the answer without adding another
    // callback.
    Application::AddWantsToQuit([&] {
        ++asked;
        return allow;
    });
    window.pending = {Event(PlatformEvent::Type::QuitRequested)};
    // A veto drops the request: all three frames run and the callback is asked once, not once a
    // frame.
    EXPECT_EQ(Application::RunFrames(3, 0.1f), 3);
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_EQ(asked, 1);

    allow = true;
    window.pending = {Event(PlatformEvent::Type::QuitRequested)};
    EXPECT_EQ(Application::RunFrames(3, 0.1f), 1);  // the frame that accepted the quit finishes
    EXPECT_TRUE(Application::IsQuitting());
    Application::Quit();  // asked again: nothing more happens
    Application::Shutdown();
    EXPECT_EQ(TakeCalls(), (Calls{"A.Quit"}));
    // One question for each of the two quit events; the explicit Quit while already quitting adds
    // none.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(Scene::GetRootCount(), 0);
}

TEST_F(ApplicationTest, RunHeadlessLoadsTheSceneAndRunsTheFrameCount) {
    ApplicationOptions options;
    options.Headless = true;
    options.FrameCount = 5;
    options.FixedDeltaTime = 0.25f;
    // Run does the whole job, from loading through shutdown: five frames of 0.25 make exactly 1.25
    // seconds, OnApplicationQuit is sent once, and no root object remains afterwards.
    const int status = Application::Run(options, [] { GameObject::Create("A")->AddComponent<AppRecorder>("A"); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Time::GetFrameCount(), 5);
    EXPECT_DOUBLE_EQ(Time::GetTimeAsDouble(), 1.25);
    EXPECT_EQ(TakeCalls(), (Calls{"A.Quit"}));
    EXPECT_EQ(Scene::GetRootCount(), 0);
}

TEST_F(ApplicationTest, TheSdlWindowOpensShowsTheClearColourAndCloses) {
    std::unique_ptr<PlatformBackend> backend = CreateSdlWindowBackend();
    WindowSettings settings;
    // Default settings ask for 540 by 960, the size the fake backend also reports.
    ASSERT_TRUE(backend->Open(settings));
    EXPECT_NE(backend->GetNativeWindow(), nullptr);
    EXPECT_EQ(backend->GetWidth(), 540);
    EXPECT_EQ(backend->GetHeight(), 960);
    std::vector<PlatformEvent> events;
    backend->PollEvents(events);
    backend->PresentClear(Color(0.2f, 0.3f, 0.4f));
    backend->Close();
    // The native handle is valid only between Open and Close.
    EXPECT_EQ(backend->GetNativeWindow(), nullptr);
}

}  // namespace
