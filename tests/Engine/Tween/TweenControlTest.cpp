/*
 * Checks what a tween handle can do after creation: play backwards, rewind, restart, complete,
 * kill and jump, and which callbacks each of these fires. It also covers the manager's time scale,
 * dead targets, callbacks that change their own tween, and the reuse of pooled tweens. Most tests
 * start from Make, move time with Step, Run or a direct Tick, and compare the value and the log. A
 * handle may outlive its tween, so several tests go on using it after the kill.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Engine/Core/Time.h"
#include "Engine/Core/StateReset.h"
#include "TweenTestSupport.h"

namespace {

using namespace Engine;
using TweenTest::Log;
using TweenTest::Value;

class TweenControl : public TweenTest::TweenFixture {
protected:
    // 0 -> 10 over 1 s, linear, kept after completion, with every callback logged.
    Tween Make(float delay = 0.0f) {
        // Turning auto-kill off lets the tests inspect, rewind or restart the tween after it has
        // completed. The callbacks share one log, so their order can be compared as well.
        return Linear(value, 10.0f, 1.0f)
            .SetDelay(delay)
            .SetAutoKill(false)
            .OnStart(log.Note("start"))
            .OnComplete(log.Note("complete"))
            .OnRewind(log.Note("rewind"))
            .OnKill(log.Note("kill"));
    }
    Value value;
    Log log;
};

TEST_F(TweenControl, BackwardsRunsTheSameCurveAndRewindsAtTheStart) {
    Tween t = Make().SetEase(Ease::InQuad);
    // InQuad gives 0.6 * 0.6 * 10 = 3.6. After 0.2 s back the position is 0.4, which gives 1.6 on
    // the same curve rather than on a mirrored one.
    Step(0.6f);
    EXPECT_NEAR(value.V, 3.6f, 1e-4f);
    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    Step(0.2f);
    EXPECT_NEAR(value.V, 1.6f, 1e-4f);
    t.SetEase(Ease::Linear);  // the ease set now applies on the way back
    Step(0.2f);
    EXPECT_NEAR(value.V, 2.0f, 1e-4f);
    // The step is longer than the 0.2 s left. The tween stops at its start, which counts as
    // rewound and not as complete.
    Step(1.0f);
    EXPECT_EQ(value.V, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "rewind"}));
    // Backwards from the end of a finished tween.
    t.PlayForward();
    Step(2.0f);
    EXPECT_TRUE(t.IsComplete());
    t.PlayBackwards();
    Step(0.25f);
    // The ease is still Linear from the change above, so 0.25 s back from the end gives 7.5.
    EXPECT_NEAR(value.V, 7.5f, 1e-4f);
    EXPECT_FALSE(t.IsComplete());
}

struct RewindCase {
    bool includeDelay;
    float after04;  // value 0.4 s after playing forward again from the rewound state
};

TEST_F(TweenControl, RewindWithAndWithoutDelay) {
    // After the rewind 0.4 s are played. With the 0.5 s delay kept, the tween is still waiting at
    // 0; without it, it has reached 4.
    const RewindCase cases[] = {{true, 0.0f}, {false, 4.0f}};
    for (const RewindCase& c : cases) {
        SCOPED_TRACE(c.includeDelay);
        Engine::ResetProcessState();
        log.Entries.clear();
        Tween t = Make(0.5f);
        // The first 0.5 s go to the delay and the rest brings the value to 5.
        Run(1.0f, 0.1f);
        EXPECT_NEAR(value.V, 5.0f, 1e-3f);
        t.Rewind(c.includeDelay);
        EXPECT_EQ(value.V, 0.0f);
        EXPECT_FALSE(t.IsPlaying());
        t.Rewind(c.includeDelay);  // already at the start: no second rewind callback
        EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "rewind"}));
        Step(0.3f);
        EXPECT_EQ(value.V, 0.0f);  // paused
        t.PlayForward();
        Step(0.4f);
        EXPECT_NEAR(value.V, c.after04, 1e-4f);
        // The start callback runs again after the rewind, once the delay (if kept) has passed.
        EXPECT_EQ(log.Entries.back(), c.includeDelay ? "rewind" : "start");
    }
}

struct RestartCase {
    bool includeDelay;
    float changeDelay;
    float after04;  // value 0.4 s after the restart
};

TEST_F(TweenControl, RestartReturnsToTheCapturedStartAndPlays) {
    // A changeDelay of -1 leaves the delay as it was. In the last case the delay becomes 0.1, so
    // 0.4 s after the restart the value is (0.4 - 0.1) * 10 = 3.
    const RestartCase cases[] = {{true, -1.0f, 0.0f}, {false, -1.0f, 4.0f}, {true, 0.1f, 3.0f}};
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.changeDelay);
        Engine::ResetProcessState();
        // The tween captures its start from the current value, so what the previous case left
        // behind must be cleared first.
        value.V = 0.0f;
        Tween t = Make(0.5f);
        Run(2.0f, 0.1f);
        EXPECT_TRUE(t.IsComplete());
        t.Restart(c.includeDelay, c.changeDelay);
        EXPECT_EQ(value.V, 0.0f);
        EXPECT_TRUE(t.IsPlaying());
        EXPECT_FALSE(t.IsComplete());
        Step(0.4f);
        EXPECT_NEAR(value.V, c.after04, 1e-4f);
    }
}

TEST_F(TweenControl, CompleteWithAndWithoutCallbacks) {
    Tween a = Make(0.3f);
    // The tween is still in its delay and has not started, so completing it with callbacks fires
    // "start" before "complete".
    a.Complete(true);
    EXPECT_EQ(value.V, 10.0f);
    EXPECT_TRUE(a.IsComplete());
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "complete"}));

    log.Entries.clear();
    value.V = 0.0f;
    Tween b = Make();
    // The end value is written and the tween counts as complete, but not even "start" is logged.
    b.Complete(false);
    EXPECT_EQ(value.V, 10.0f);
    EXPECT_TRUE(b.IsComplete());
    EXPECT_TRUE(log.Entries.empty());

    // With auto-kill the completed tween is gone.
    value.V = 0.0f;
    Tween c = Linear(value, 3.0f, 1.0f).OnComplete(log.Note("c complete")).OnKill(log.Note("c kill"));
    c.Complete();
    EXPECT_EQ(value.V, 3.0f);
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"c complete", "c kill"}));
}

TEST_F(TweenControl, KillStopsWithoutCompletingAndDeadHandlesDoNothing) {
    Tween t = Make();
    Step(0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "kill"}));
    Step(1.0f);
    EXPECT_EQ(value.V, 5.0f);
    // Every call on the dead handle is a no-op, even once its slot is reused.
    Tween other = Linear(value, 1.0f, 1.0f).Pause();
    // The calls can be chained because a dead handle still returns something to call on. The other
    // tween is paused, so a change of value could only come from these calls.
    t.Restart().Complete().Goto(0.1f).OnComplete(log.Note("never"));
    t.Kill();
    EXPECT_EQ(value.V, 5.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.GetDuration(), 0.0f);
    EXPECT_TRUE(other.IsActive());
    // Handles compare by more than the slot, so an old one does not equal the tween that may now
    // use its place.
    EXPECT_FALSE(other == t);

    // Kill with complete runs the completion first.
    log.Entries.clear();
    Tween k = Make();
    // The tween never ran, so the kill first starts it, writes the end value and completes it, and
    // only then logs "kill".
    k.Kill(true);
    EXPECT_EQ(value.V, 10.0f);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenControl, GotoMovesSilentlyAcrossLoops) {
    Tween t = Make().SetLoops(2, LoopType::Yoyo).OnStepComplete(log.Note("step"));
    // Without its second argument Goto leaves the tween paused at the new position.
    t.Goto(0.5f);
    EXPECT_EQ(value.V, 5.0f);
    EXPECT_FALSE(t.IsPlaying());
    // At 1.25 one loop is done and the second runs back from 10, so a quarter of it gives 7.5. The
    // loop is counted although "step" is not logged.
    t.Goto(1.25f);
    EXPECT_NEAR(value.V, 7.5f, 1e-4f);
    EXPECT_EQ(t.GetCompletedLoops(), 1);
    t.Goto(0.0f, true);
    EXPECT_EQ(value.V, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    // Two yoyo loops end where they began, so completing leaves the value at 0 rather than 10.
    t.Goto(5.0f, true);  // past the end: complete, not playing
    EXPECT_EQ(value.V, 0.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(log.Entries.empty());
}

TEST_F(TweenControl, GlobalScaleMultipliesScaledAndUnscaledTweens) {
    Value scaled, unscaled;
    Linear(scaled, 10.0f, 1.0f);
    Linear(unscaled, 10.0f, 1.0f).SetUnscaledTime();
    // Tick takes the scaled time first and the unscaled time second.
    TweenManager::Tick(0.0f, 0.1f);  // game time stopped: only the unscaled one moves
    EXPECT_EQ(scaled.V, 0.0f);
    EXPECT_NEAR(unscaled.V, 1.0f, 1e-4f);
    TweenManager::SetTimeScale(0.5f);
    // The manager's scale multiplies both: 0.2 * 0.5 adds 0.1 s to the scaled tween, and 0.4 * 0.5
    // adds 0.2 s to the other, taking it from 1 to 3.
    TweenManager::Tick(0.2f, 0.4f);
    EXPECT_NEAR(scaled.V, 1.0f, 1e-4f);
    EXPECT_NEAR(unscaled.V, 3.0f, 1e-4f);
    TweenManager::SetTimeScale(0.0f);  // the pause: nothing moves, nothing is re-applied
    // Counting writes catches a tween that sets the same value again, which comparing the values
    // would not show.
    const int writes = scaled.Writes + unscaled.Writes;
    TweenManager::Tick(0.5f, 0.5f);
    EXPECT_NEAR(scaled.V, 1.0f, 1e-4f);
    EXPECT_NEAR(unscaled.V, 3.0f, 1e-4f);
    EXPECT_EQ(scaled.Writes + unscaled.Writes, writes);
    TweenManager::SetTimeScale(1.0f);
    Step(0.1f);
    EXPECT_NEAR(scaled.V, 2.0f, 1e-4f);
}

TEST_F(TweenControl, FrameTickTakesBothDeltasFromTime) {
    Value scaled, unscaled;
    Linear(scaled, 10.0f, 1.0f);
    Linear(unscaled, 10.0f, 1.0f).SetUnscaledTime();
    Time::SetTimeScale(0.5f);
    // With a time scale of 0.5, a frame of 0.2 s gives a scaled delta of 0.1 and an unscaled delta
    // of 0.2.
    Time::BeginFrame(0.2f);
    TweenManager::TickFrame();
    EXPECT_NEAR(scaled.V, 1.0f, 1e-4f);
    EXPECT_NEAR(unscaled.V, 2.0f, 1e-4f);
}

struct Thing : Object {};

TEST_F(TweenControl, DestroyedTargetKillsTheTweenSilently) {
    auto thing = std::make_unique<Thing>();
    Tween t = Linear(value, 10.0f, 1.0f)
                  .SetTarget(thing.get())
                  .OnComplete(log.Note("complete"))
                  .OnKill(log.Note("kill"))
                  .OnUpdate(log.Note("update"));
    Step(0.5f);
    // The count shows that nothing is written once the target is gone, even though value itself
    // still exists here.
    const int writes = value.Writes;
    thing.reset();
    Step(0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value.Writes, writes);
    // The single "update" comes from the step before the target died; neither "complete" nor
    // "kill" follows.
    EXPECT_EQ(log.Entries, std::vector<std::string>{"update"});
    EXPECT_EQ(TweenManager::AliveCount(), 0);
}

TEST_F(TweenControl, KillByTargetKillsOnlyThatTargetsTweens) {
    Thing a, b;
    Value va, vb;
    Tween ta = Linear(va, 1.0f, 1.0f).SetTarget(&a);
    Tween tb = Linear(vb, 1.0f, 1.0f).SetTarget(&b);
    // The result is the number of tweens killed.
    EXPECT_EQ(TweenManager::KillByTarget(&a), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenControl, CallbacksMayKillOrRestartTheirOwnTween) {
    // Restart from its own completion: the restart stands, the auto-kill does not happen.
    int completes = 0;
    Tween t = Linear(value, 10.0f, 1.0f);
    // The callback is added after the handle exists because the lambda uses t. The first two
    // completions restart the tween; the third does not, so auto-kill then removes it.
    t.OnComplete([&] {
        if (++completes < 3) t.Restart();
    });
    Run(5.0f, 0.25f);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());

    // Kill from its own update: the walk stops there, later callbacks do not run.
    Value other;
    Log order;
    Tween k = Linear(other, 1.0f, 1.0f).OnComplete(order.Note("complete"));
    k.OnUpdate([&] {
        order.Entries.push_back("update");
        k.Kill();
    });
    // The step runs past the end, so "complete" would be due as well. The update callback comes
    // first, and its kill prevents it.
    Step(2.0f);
    EXPECT_EQ(order.Entries, std::vector<std::string>{"update"});
}

TEST_F(TweenControl, ThrowingCallbackIsReportedAndTheTweenGoesOn) {
    // A second OnComplete adds to the first instead of replacing it. The exception is caught for
    // each callback, so the second one still runs and the tween is still killed afterwards.
    Tween t = Linear(value, 1.0f, 1.0f)
                  .OnComplete([] { throw std::runtime_error("boom"); })
                  .OnComplete(log.Note("second"));
    Step(2.0f);
    EXPECT_EQ(value.V, 1.0f);
    EXPECT_EQ(log.Entries, std::vector<std::string>{"second"});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, SameFrameCallbacksRunInCreationOrderAndNewTweensWaitAFrame) {
    Value x, y, z;
    Linear(x, 1.0f, 0.5f).OnComplete(log.Note("first"));
    Linear(y, 1.0f, 0.3f).OnComplete([&] {
        log.Entries.push_back("second");
        Linear(z, 1.0f, 1.0f).OnStart(log.Note("created in a callback"));
    });
    // The second tween would finish earlier, at 0.3 s, but within one tick tweens are handled in
    // creation order, so "first" is logged before it.
    Step(1.0f);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"first", "second"}));
    // The tween created during the tick is not advanced by it; otherwise z would already have been
    // written.
    EXPECT_EQ(z.Writes, 0);
    Step(0.5f);
    EXPECT_EQ(log.Entries.back(), "created in a callback");
    EXPECT_NEAR(z.V, 0.5f, 1e-4f);
}

TEST_F(TweenControl, PooledTweensAreReusedAndOldHandlesStayDead) {
    Tween first = Linear(value, 1.0f, 0.1f);
    Step(1.0f);  // completes, auto-killed, released to the pool
    EXPECT_FALSE(first.IsActive());
    Tween second = Linear(value, 2.0f, 0.1f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
    // Both handles name the same slot, and only the generation tells them apart. That is how the
    // old handle knows it is dead.
    EXPECT_EQ(first.GetId().Index, second.GetId().Index);
    EXPECT_NE(first.GetId().Generation, second.GetId().Generation);
}

TEST_F(TweenControl, RecycledCallbacksReleaseTheirCapturesAndNeverFireAgain) {
    auto capture = std::make_shared<int>(0);
    Linear(value, 1.0f, 0.1f)
        .OnStart([capture] { ++*capture; })
        .OnComplete(log.Note("old complete"))
        .OnKill(log.Note("old kill"));
    Step(1.0f);  // completes and is released with its callbacks
    // A count of 1 means only the local pointer is left: the stored lambda and its copy were freed
    // on release, not when the slot is next used.
    EXPECT_EQ(capture.use_count(), 1);
    log.Entries.clear();
    // The recycled tween takes the emptied callbacks in another order and for other kinds.
    Tween reused = Linear(value, 2.0f, 1.0f).OnComplete(log.Note("complete")).OnStart(log.Note("start"));
    Step(0.5f);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start"}));
    reused.Kill(false);
    // An empty step gives leftover callbacks a chance to fire. The log stays the same, so neither
    // "old kill" nor "complete" came through.
    Step(0.0f);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"start"}));
    EXPECT_EQ(*capture, 1);
}

}  // namespace
