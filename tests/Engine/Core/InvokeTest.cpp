/*
 * Checks delayed and repeating method calls on a behaviour against the scaled game clock. A test
 * steps frames of an eighth of a second, and the Invoker notes the time and frame of each Tick, so
 * expected firing times can be listed exactly. Its flags make it schedule from inside Update or
 * Tick, where the order within a frame matters.
 */
#include <stdexcept>

#include "CoreFixture.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"

namespace {

using namespace Engine;

class Invoke : public CoreTest::Fixture {
protected:
    static constexpr float kStep = 0.125f;  // exact in binary, so due times compare exactly
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame(kStep);
    }
};

class Invoker : public Behaviour {
public:
    std::vector<double> TickTimes;
    int Others = 0;
    // Starts true, so a later false proves that Tick ran and found its own call no longer pending.
    bool InvokingInsideTick = true;
    bool RescheduleFromTick = false;
    bool InvokeFromUpdate = false;

    void Update() override {
        if (InvokeFromUpdate) {
            // Cleared first, so the call is requested by one Update only.
            InvokeFromUpdate = false;
            Invoke(&Invoker::Tick, 0.0f);
            UpdateFrame = Time::GetFrameCount();
        }
    }
    void Tick() {
        TickTimes.push_back(Time::GetTimeAsDouble());
        TickFrames.push_back(Time::GetFrameCount());
        // Read before any rescheduling below, which would make the method pending again.
        InvokingInsideTick = IsInvoking(&Invoker::Tick);
        if (RescheduleFromTick) {
            RescheduleFromTick = false;
            Invoke(&Invoker::Tick, 0.25f);
        }
    }
    void Other() { ++Others; }
    void Fail() { throw std::runtime_error("invoked and failed"); }

    std::vector<std::int64_t> TickFrames;
    std::int64_t UpdateFrame = 0;
};

Invoker* MakeInvoker() { return GameObject::Create("Invoker")->AddComponent<Invoker>(); }

// Invocations run after Update within a frame, so a call with no delay could be reached in the
// frame that asked for it. It must wait for the next one.
TEST_F(Invoke, ADelayOfZeroRunsOnALaterFrame) {
    Invoker* inv = MakeInvoker();
    Step();  // Start
    inv->InvokeFromUpdate = true;
    Step();
    EXPECT_TRUE(inv->TickFrames.empty()) << "fired in the frame that asked for it";
    Step();
    ASSERT_EQ(inv->TickFrames.size(), 1u);
    EXPECT_EQ(inv->TickFrames[0], inv->UpdateFrame + 1);
}

TEST_F(Invoke, OnceAndRepeatingFireOnScaledTime) {
    struct Case {
        float delay;
        float rate;  // 0: once
        int frames;
        std::vector<double> expected;
    };
    // Repeats count from the planned time, not from when the call ran. In the last case the call
    // due at 0 runs at 0.125, and the next ones still come at 0.25 and 0.5, not at 0.375.
    const Case cases[] = {
        {0.25f, 0.0f, 8, {0.25}},
        {0.3f, 0.0f, 8, {0.375}},  // due between frames: the first frame after
        {0.25f, 0.5f, 12, {0.25, 0.75, 1.25}},
        {0.0f, 0.25f, 4, {0.125, 0.25, 0.5}},  // first on the next frame, then on the period
    };
    for (const Case& c : cases) {
        // Puts the clock back to zero, because Tick records absolute times. It also discards the
        // previous case's objects, so the invoker is made after it.
        Engine::ResetProcessState();
        Invoker* inv = MakeInvoker();
        if (c.rate > 0.0f)
            inv->InvokeRepeating(&Invoker::Tick, c.delay, c.rate);
        else
            inv->Invoke(&Invoker::Tick, c.delay);
        Step(c.frames);
        EXPECT_EQ(inv->TickTimes, c.expected) << "delay " << c.delay << " rate " << c.rate;
    }
}

TEST_F(Invoke, NothingFiresAtTimeScaleZero) {
    Invoker* inv = MakeInvoker();
    Time::SetTimeScale(0.0f);
    inv->Invoke(&Invoker::Tick, 0.0f);
    inv->InvokeRepeating(&Invoker::Other, 0.0f, 0.125f);
    Step(10);
    EXPECT_TRUE(inv->TickTimes.empty());
    EXPECT_EQ(inv->Others, 0);
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(inv->TickTimes.size(), 1u);
    // One call in this frame, not one for each of the ten frames spent at scale zero.
    EXPECT_EQ(inv->Others, 1);
}

TEST_F(Invoke, CancelByMethodOrAllAndIsInvoking) {
    Invoker* inv = MakeInvoker();
    inv->Invoke(&Invoker::Tick, 0.25f);
    inv->InvokeRepeating(&Invoker::Other, 0.125f, 0.125f);
    EXPECT_TRUE(inv->IsInvoking(&Invoker::Tick));
    inv->CancelInvoke(&Invoker::Tick);
    EXPECT_FALSE(inv->IsInvoking(&Invoker::Tick));
    EXPECT_TRUE(inv->IsInvoking());
    Step(4);
    EXPECT_TRUE(inv->TickTimes.empty());
    // Four steps reach 0.5 seconds: the repeat ran at 0.125, 0.25, 0.375 and 0.5, while the
    // cancelled Tick would have been due at 0.25.
    EXPECT_EQ(inv->Others, 4);
    inv->CancelInvoke();
    EXPECT_FALSE(inv->IsInvoking());
    Step(4);
    EXPECT_EQ(inv->Others, 4);
}

TEST_F(Invoke, DisablingOrDestroyingCancels) {
    Invoker* disabled = MakeInvoker();
    Invoker* destroyed = MakeInvoker();
    disabled->Invoke(&Invoker::Tick, 0.125f);
    destroyed->Invoke(&Invoker::Tick, 0.125f);
    disabled->SetEnabled(false);
    Object::Destroy(destroyed);  // due in the very frame that ends its life: still never runs
    // The destroyed invoker is gone after this step, so its pointer must not be used below.
    Step();
    // Enabling again does not bring the call back: disabling cancels it and does not merely hold
    // it.
    disabled->SetEnabled(true);
    Step(3);
    EXPECT_TRUE(disabled->TickTimes.empty());
    EXPECT_FALSE(disabled->IsInvoking());
}

TEST_F(Invoke, TheCallMayRescheduleItselfAndAFailureIsLogged) {
    Invoker* inv = MakeInvoker();
    inv->RescheduleFromTick = true;
    inv->Invoke(&Invoker::Tick, 0.125f);
    inv->InvokeRepeating(&Invoker::Fail, 0.125f, 0.125f);
    Step(4);
    // The first call at 0.125 asks for another 0.25 later, which gives 0.375.
    EXPECT_EQ(inv->TickTimes, (std::vector<double>{0.125, 0.375}));
    EXPECT_FALSE(inv->InvokingInsideTick);
    // A throwing call does not end its repeat, so it fails once in each of the four steps.
    EXPECT_EQ(Log.CountOf(LogType::Exception), 4u);
    EXPECT_NE(Log.Messages[0].StackTrace.find("Invoke of"), std::string::npos) << Log.Messages[0].StackTrace;
}

TEST_F(Invoke, ARepeatRateOfZeroIsRefused) {
    Invoker* inv = MakeInvoker();
    inv->InvokeRepeating(&Invoker::Tick, 0.0f, 0.0f);
    EXPECT_FALSE(inv->IsInvoking());
    EXPECT_EQ(Log.CountOf(LogType::Error), 1u);
}

}  // namespace
