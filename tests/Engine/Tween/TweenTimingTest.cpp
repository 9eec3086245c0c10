/*
 * Tweens a plain float with hand-fed frame times, then checks the value, the callbacks and the
 * number of writes. A test builds its tween through the fixture's Linear, whose getter and setter
 * hold the address of a local Value, and moves it on with Step or Run, which tick the shared
 * TweenManager. Those callbacks, like the log notes and counting lambdas, point at locals, so the
 * locals must outlive the ticks that use them. The table-driven tests call ResetProcessState
 * before building each case.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

#include "Engine/Core/StateReset.h"

namespace {

using namespace Engine;
using TweenTest::Log;
using TweenTest::Value;

class TweenTiming : public TweenTest::TweenFixture {};

struct LoopCase {
    LoopType type;
    float expected[7];  // at 0.25, 0.9, 1.25, 1.9, 2.5, 3.0 and 3.5 s
};

TEST_F(TweenTiming, ValuesAtSampleTimesForEachLoopType) {
    const float times[7] = {0.25f, 0.9f, 1.25f, 1.9f, 2.5f, 3.0f, 3.5f};
    // At 1.25 s the second loop is a quarter done: Restart gives 2.5 again, Yoyo runs back from 10
    // to 7.5, and Incremental adds the finished loop's 10 to make 12.5. From 3.0 s on the final
    // value holds.
    const LoopCase cases[] = {
        {LoopType::Restart, {2.5f, 9.0f, 2.5f, 9.0f, 5.0f, 10.0f, 10.0f}},
        {LoopType::Yoyo, {2.5f, 9.0f, 7.5f, 1.0f, 5.0f, 10.0f, 10.0f}},
        {LoopType::Incremental, {2.5f, 9.0f, 12.5f, 19.0f, 25.0f, 30.0f, 30.0f}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        Engine::ResetProcessState();
        Value value;
        int steps = 0, completes = 0;
        Tween t = Linear(value, 10.0f, 1.0f)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        float now = 0.0f;
        for (int i = 0; i < 7; ++i) {
            // Run takes a span, not a time, so the previous sample is subtracted. Its shorter last
            // frame lands on the sample: 0.25 to 0.9 is 0.65 s.
            Run(times[i] - now, 0.05f);
            now = times[i];
            EXPECT_NEAR(value.V, c.expected[i], 1e-3f) << "at " << now;
        }
        // The end of the last loop counts as a step too, next to the single completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());  // auto-killed
    }
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
    Value value;
    int completes = 0, steps = 0;
    Tween t = Linear(value, 1.0f, 0.5f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // 10.25 s is 20 whole loops of 0.5 s plus half of the next, which runs forward, hence 0.5.
    // Stopping mid-loop keeps rounding in the summed frames from changing the step count.
    Run(10.25f, 0.1f);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(value.V, 0.5f, 1e-3f);
    t.Complete(true);  // no end to jump to
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTiming, OneLargeStepRunsEveryLoopBoundaryInOrder) {
    Value value;
    Log log;
    Linear(value, 1.0f, 0.1f)
        .SetLoops(4)
        .OnStart(log.Note("start"))
        .OnStepComplete(log.Note("step"))
        .OnUpdate(log.Note("update"))
        .OnComplete(log.Note("complete"))
        .OnKill(log.Note("kill"));
    Step(5.0f);
    // The four loops need 0.4 s, so one tick crosses every boundary. Update fires once for the
    // tick, before the last loop's step, and kill follows complete.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "step", "step", "step", "update", "step",
                                                      "complete", "kill"}));
    EXPECT_EQ(value.V, 1.0f);
}

struct FromCase {
    bool relative;
    float end;
    float expectedAtCreation, expectedHalf, expectedEnd;
};

TEST_F(TweenTiming, FromModeJumpsToItsStartAtCreationAndEndsAtTheOldValue) {
    // The absolute case runs from 10 back to 3, so halfway is 6.5; the relative one starts at 3 +
    // 2 = 5 and is halfway at 4.
    const FromCase cases[] = {
        {false, 10.0f, 10.0f, 6.5f, 3.0f},
        {true, 2.0f, 5.0f, 4.0f, 3.0f},  // from current + 2
    };
    for (const FromCase& c : cases) {
        SCOPED_TRACE(c.relative);
        Engine::ResetProcessState();
        Value value{3.0f};
        Tween t = Linear(value, c.end, 1.0f).SetFrom(c.relative).Pause();
        EXPECT_EQ(value.V, c.expectedAtCreation);  // paused, already at the from value
        // Time spent paused must not count, or the half-way check below would already see the end.
        Step(0.5f);
        EXPECT_EQ(value.V, c.expectedAtCreation);
        t.Play();
        Step(0.5f);
        EXPECT_NEAR(value.V, c.expectedHalf, 1e-4f);
        Step(0.5f);
        EXPECT_NEAR(value.V, c.expectedEnd, 1e-4f);
    }
    // An explicit from value replaces the start; the end stays the one given.
    Value value{3.0f};
    Linear(value, 0.0f, 1.0f).SetFromValue(7.0f);
    EXPECT_EQ(value.V, 7.0f);
    Step(0.5f);
    EXPECT_NEAR(value.V, 3.5f, 1e-4f);
}

TEST_F(TweenTiming, StartValueIsCapturedAfterTheDelayAndKeptForRestart) {
    Value value;
    Log log;
    // Without SetAutoKill(false) the tween would be gone at its end and could not be restarted
    // below.
    Tween t = Linear(value, 10.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false).OnStart(log.Note("start"));
    Step(0.3f);
    EXPECT_EQ(value.Writes, 0);
    EXPECT_TRUE(log.Entries.empty());
    value.V = 4.0f;  // changed during the delay: the tween starts from here
    Step(0.3f);      // 0.1 s past the delay
    // A tenth of the way from 4 to 10 is 4.6.
    EXPECT_NEAR(value.V, 4.6f, 1e-4f);
    EXPECT_EQ(log.Entries, std::vector<std::string>{"start"});
    Run(1.0f, 0.1f);
    EXPECT_EQ(value.V, 10.0f);
    value.V = -100.0f;
    t.Restart(false);
    EXPECT_EQ(value.V, 4.0f);  // the captured start, not the current value
    // Half a second gives 4 + 0.5 * 6 = 7, so this restart does not wait through the 0.5 s delay
    // again.
    Step(0.5f);
    EXPECT_NEAR(value.V, 7.0f, 1e-4f);
}

TEST_F(TweenTiming, ZeroDeltaChangesNothing) {
    Value value;
    Log log;
    Linear(value, 1.0f, 1.0f).OnUpdate(log.Note("update")).OnStart(log.Note("start"));
    // A zero step before the first real one must not start the tween either: the log at the end
    // holds a single start.
    Step(0.0f);
    EXPECT_EQ(value.Writes, 0);
    Step(0.25f);
    const int writes = value.Writes;
    value.V = 42.0f;  // something else writes the value; a zero step must not undo that
    Step(0.0f);
    EXPECT_EQ(value.Writes, writes);
    EXPECT_EQ(value.V, 42.0f);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "update"}));
}

TEST_F(TweenTiming, SpeedBasedTurnsSpeedIntoDuration) {
    Value value{2.0f};
    Tween t = Linear(value, 10.0f, 4.0f).SetSpeedBased();  // 8 units at 4 per second
    Step(1.0f);
    EXPECT_NEAR(value.V, 6.0f, 1e-4f);
    EXPECT_NEAR(t.GetDuration(), 2.0f, 1e-5f);
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheCapturedStart) {
    Value value{5.0f};
    // The end of 1 is added to the start of 5, giving 6.
    Linear(value, 1.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_EQ(value.V, 6.0f);
}

}  // namespace
