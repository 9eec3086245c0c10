/*
 * Drives scene timers by hand, frame by frame, and compares the scaled times at which their
 * handlers ran. Record makes a handler that notes the current time in the fixture, and Step and
 * RunUntil advance the engine clock by a fixed step. TimerCount looks at the shared host object to
 * see which timer components are left. Because a timer can fire only on a frame, expected times
 * are multiples of the step. The last test reaches the same timers through a randomly drawn delay.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/LazyExecution.h"
#include "BaseLib/Framework/App/SceneTimer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Time;

constexpr float kStep = 0.25f;  // exact in binary, and under the maximum delta
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SceneTimers : ::testing::Test {
    std::vector<double> fired;  // scaled time of each handler call
    EngineTest::LogCapture log;

    // The handler captures the fixture, so a timer holding it must not fire after the test has
    // ended.
    SceneTimer::Handler Record() {
        return [this] { fired.push_back(Time::GetTimeAsDouble()); };
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Application::Frame(kStep);
    }
    // Stops on the first frame at or past the given time. The scaled clock must be running: at
    // time scale zero the loop would not end.
    static int RunUntil(double time) {
        int frames = 0;
        while (Time::GetTimeAsDouble() < time) Step(), ++frames;
        return frames;
    }
    static int TimerCount() {
        Engine::GameObject* host = Engine::GameObject::Find(SceneTimer::c_TimerObjectName);
        // No host object counts as zero timers, which is the state before a first successful
        // Create.
        return host ? static_cast<int>(host->GetComponents<SceneTimer>().size()) : 0;
    }
};

TEST_F(SceneTimers, FireOnScaledTimeAndOneShotsRemoveThemselves) {
    struct Case {
        const char* name;
        float interval;
        float repeatRate;  // 0: one-shot
        double runUntil;
        std::vector<double> expected;
        int timersLeft;
    };
    // A delay of 0.3 falls between the frames at 0.25 and 0.5 and so fires at 0.5. Repeats count
    // from the due time, not from the frame that served it: starting from zero with rate 0.5, the
    // first call comes at 0.25 but the next at 0.5, not 0.75.
    const Case cases[] = {
        {"zero delay fires on the next frame", 0.0f, 0.0f, 2.0, {0.25}, 0},
        {"one-shot", 1.0f, 0.0f, 5.0, {1.0}, 0},
        {"due between frames fires on the first frame after", 0.3f, 0.0f, 2.0, {0.5}, 0},
        {"repeating until stopped", 2.0f, 60.0f, 130.0, {2.0, 62.0, 122.0}, 1},
        {"repeating from zero", 0.0f, 0.5f, 1.25, {0.25, 0.5, 1.0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Expected times are absolute, so each case needs the clock back at zero and no timers
        // left from the case before.
        Engine::ResetProcessState();
        fired.clear();
        const Engine::Ref<SceneTimer> timer = c.repeatRate > 0.0f ? SceneTimer::Create(c.interval, c.repeatRate, Record())
                                                                  : SceneTimer::Create(c.interval, Record());
        ASSERT_TRUE(timer);
        EXPECT_TRUE(fired.empty()) << "fired inside Create";
        RunUntil(c.runUntil);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(TimerCount(), c.timersLeft);
        // The reference turns false once its component is destroyed, so it must agree with the
        // count.
        EXPECT_EQ(static_cast<bool>(timer), c.timersLeft == 1);
    }
}

TEST_F(SceneTimers, InvalidArgumentsScheduleNothing) {
    // A zero delay is valid but a zero repeat rate is not. Negative and NaN values are refused in
    // either position, and the caller gets an empty reference.
    const Engine::Ref<SceneTimer> refused[] = {
        SceneTimer::Create(-1.0f, Record()),   SceneTimer::Create(kNaN, Record()),
        SceneTimer::Create(1.0f, 0.0f, Record()), SceneTimer::Create(1.0f, -1.0f, Record()),
        SceneTimer::Create(1.0f, kNaN, Record()), SceneTimer::Create(-1.0f, 1.0f, Record()),
    };
    for (const auto& timer : refused) EXPECT_FALSE(timer);
    RunUntil(5.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(TimerCount(), 0);
}

TEST_F(SceneTimers, StopCancelsAndRemovesAtTheEndOfTheFrame) {
    const Engine::Ref<SceneTimer> once = SceneTimer::Create(1.0f, Record());
    const Engine::Ref<SceneTimer> repeating = SceneTimer::Create(0.5f, 0.5f, Record());
    RunUntil(0.5);
    // The single call is the repeating timer's at 0.5; the one-shot is not due until 1.0, so Stop
    // reaches it before it has fired.
    ASSERT_EQ(fired.size(), 1u);

    SceneTimer::Stop(once);
    SceneTimer::Stop(repeating);
    EXPECT_TRUE(once) << "removal is deferred to the end of the frame";
    Step();
    EXPECT_FALSE(once);
    EXPECT_FALSE(repeating);
    RunUntil(3.0);
    EXPECT_EQ(fired.size(), 1u);
    SceneTimer::Stop(once);  // a gone timer: nothing
}

TEST_F(SceneTimers, TimersShareOnePersistentObject) {
    SceneTimer::Create(1.0f, Record());
    SceneTimer::Create(2.0f, 1.0f, Record());
    Engine::GameObject* host = Engine::GameObject::Find("SceneTimer");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TimerCount(), 2);
    EXPECT_TRUE(host->IsDontDestroyOnLoad());

    // By 1.5 the one-shot due at 1.0 has gone, while the repeating timer still waits for its first
    // call at 2.0.
    RunUntil(1.5);  // the one-shot leaves, the object stays
    EXPECT_EQ(TimerCount(), 1);
    SceneTimer::Create(0.0f, Record());
    EXPECT_EQ(Engine::GameObject::Find("SceneTimer"), host);
}

TEST_F(SceneTimers, NothingFiresAtTimeScaleZero) {
    SceneTimer::Create(0.0f, Record());
    SceneTimer::Create(0.5f, 0.5f, Record());
    Time::SetTimeScale(0.0f);
    // Frames still run here but scaled time stands still, so even a delay of zero does not fire.
    Step(20);
    EXPECT_TRUE(fired.empty());
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(fired.size(), 1u);  // the zero-delay one-shot
}

TEST_F(SceneTimers, HandlersRunInOrderAndAThrowSkipsTheRestAndKeepsTheComponent) {
    std::vector<std::string> calls;
    // The empty handler in second place is passed over without ending the list. The throwing one
    // ends it, and the exception goes to the engine log once instead of leaving the frame loop.
    const Engine::Ref<SceneTimer> timer = SceneTimer::Create(
        0.5f, {[&] { calls.push_back("first"); }, SceneTimer::Handler(), [&] { calls.push_back("second"); },
               [&] { throw std::runtime_error("handler failed"); }, [&] { calls.push_back("after"); }});
    RunUntil(3.0);
    // The run goes on to 3.0, so this also shows that the component left behind does not call its
    // handlers again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(timer) << "a failed one-shot keeps its component";
    EXPECT_EQ(log.CountOf(Engine::LogType::Exception), 1u);
}

TEST_F(SceneTimers, LazyExecuteDrawsTheDelayWithinItsBounds) {
    Engine::Random::InitState(7);
    LazyExecution::LazyExecute(Record(), 10.0f, 15.0f);
    // This call has its bounds reversed, the next has a negative lower bound and the last has an
    // empty handler. None of them adds a timer, which leaves the count at 1.
    LazyExecution::LazyExecute(Record(), 5.0f, 1.0f);
    LazyExecution::LazyExecute(Record(), -1.0f, 2.0f);
    LazyExecution::LazyExecute(SceneTimer::Handler(), 1.0f, 2.0f);
    EXPECT_EQ(TimerCount(), 1);
    RunUntil(30.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0], 10.0);
    // The drawn delay is at most 15, but the call waits for the next frame, so up to one step is
    // allowed on top. A delay of 12.3, for example, fires at 12.5.
    EXPECT_LE(fired[0], 15.0 + kStep);
    EXPECT_EQ(TimerCount(), 0);
}

}  // namespace
