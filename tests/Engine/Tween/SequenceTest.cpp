/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them
 * forwards, backwards, in loops and nested in each other. Most tests record callback names in the
 * shared log and compare the list, which shows order as well as number of calls. Values written by
 * the child tweens show the position on the timeline. Once added, a child is driven by its
 * sequence and no longer by its own handle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"

namespace {

using namespace Engine;
using TweenTest::Log;
using TweenTest::Value;
using Names = std::vector<std::string>;

class SequenceTiming : public TweenTest::TweenFixture {
protected:
    Tween Logged(Value& v, float duration, const std::string& name) {
        // The target value and duration come from the caller, and the two log entries mark when
        // the child is entered and when it ends.
        return Linear(v, 1.0f, duration).OnStart(log.Note(name + " start")).OnComplete(log.Note(name + " done"));
    }
    // A 0 .. 1.5 s timeline: A 0-1, B joined 0-0.5, C inserted 0.25-0.75, callbacks at 0, 0.5,
    // 1 and (after an interval) 1.5.
    Sequence Build() {
        // Append and AppendCallback work from the current end, Join from the start of the tween
        // appended last, and Insert from an absolute time. B therefore starts with A at 0, and "cb
        // 1" still lands at 1 because joining the shorter B does not move the end.
        return Sequence::Create()
            .Append(Logged(a, 1.0f, "A"))
            .Join(Logged(b, 0.5f, "B"))
            .AppendCallback(log.Note("cb 1"))
            .Insert(0.25f, Logged(c, 0.5f, "C"))
            .InsertCallback(0.5f, log.Note("cb 0.5"))
            .InsertCallback(0.0f, log.Note("cb 0"))
            .AppendInterval(0.5f)
            .AppendCallback(log.Note("cb 1.5"))
            .OnComplete(log.Note("sequence done"));
    }
    Value a, b, c;
    Log log;
};

// Events at the same moment run in the order they were added: at 0.5 "B done" precedes "cb 0.5",
// and at 1 "A done" precedes "cb 1".
const Names BuildOrder = {"A start", "B start", "cb 0",   "C start", "B done",       "cb 0.5",
                          "C done",  "A done",  "cb 1",   "cb 1.5",  "sequence done"};

TEST_F(SequenceTiming, OneLargeStepRunsEveryEventInTimeOrder) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.GetDuration(), 1.5f);
    // One step far past the end must still visit each event in turn instead of jumping to the
    // final state.
    Step(5.0f);
    EXPECT_EQ(log.Entries, BuildOrder);
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_EQ(b.V, 1.0f);
    EXPECT_EQ(c.V, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, SmallStepsGiveTheSameOrderAndValuesOnTheTimeline) {
    Build();
    Run(0.6f, 1.0f / 60.0f);
    EXPECT_NEAR(a.V, 0.6f, 1e-3f);
    EXPECT_EQ(b.V, 1.0f);
    // C began at 0.25 and lasts 0.5, so at 0.6 it has covered 0.35 / 0.5 = 0.7.
    EXPECT_NEAR(c.V, 0.7f, 1e-3f);
    Run(1.0f, 1.0f / 60.0f);
    EXPECT_EQ(log.Entries, BuildOrder);
}

TEST_F(SequenceTiming, NestedDelayShiftsTheTweenWithinTheSequence) {
    Value d;
    Sequence s = Sequence::Create().AppendInterval(0.5f).Append(Linear(d, 1.0f, 0.5f).SetDelay(0.25f));
    // The child's delay counts towards the length: 0.5 + 0.25 + 0.5 = 1.25.
    EXPECT_FLOAT_EQ(s.GetDuration(), 1.25f);
    Step(0.7f);
    // At 0.7 the child's slot has begun but its delay runs until 0.75, so nothing may be written
    // yet.
    EXPECT_EQ(d.Writes, 0);
    Step(0.3f);  // 1.0: 0.25 s into the tween
    EXPECT_NEAR(d.V, 0.5f, 1e-4f);
}

TEST_F(SequenceTiming, LoopsRewindChildrenAndFireCallbacksAgain) {
    Value v{5.0f};
    Sequence s = Sequence::Create()
                     .AppendCallback(log.Note("cb 0"))
                     .Append(Linear(v, 1.0f, 1.0f).SetRelative().OnComplete(log.Note("child done")))
                     .SetLoops(2, LoopType::Restart)
                     .OnStepComplete(log.Note("step"))
                     .OnComplete(log.Note("done"));
    Step(0.5f);
    EXPECT_NEAR(v.V, 5.5f, 1e-4f);
    // The time is now 1.25: the step finishes the first loop, rewinds and goes 0.25 into the
    // second, which is why "cb 0" is logged again.
    Step(0.75f);
    EXPECT_NEAR(v.V, 5.25f, 1e-4f);  // the relative start is the one captured first, not 6
    EXPECT_EQ(log.Entries, (Names{"cb 0", "child done", "step", "cb 0"}));
    Step(1.0f);
    EXPECT_EQ(v.V, 6.0f);
    EXPECT_EQ(log.Entries, (Names{"cb 0", "child done", "step", "cb 0", "child done", "step", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTiming, YoyoLoopsRunTheTimelineBackwards) {
    Value v;
    Sequence::Create().Append(Linear(v, 1.0f, 1.0f)).SetLoops(3, LoopType::Yoyo);
    // The second loop runs back from 1 to 2, so 1.25 gives 0.75 and 2.0 gives 0. The third runs
    // forward again and ends at 1.
    const float times[] = {0.5f, 1.25f, 2.0f, 2.5f, 3.0f};
    const float expected[] = {0.5f, 0.75f, 0.0f, 0.5f, 1.0f};
    float now = 0.0f;
    for (int i = 0; i < 5; ++i) {
        Run(times[i] - now, 0.05f);
        now = times[i];
        EXPECT_NEAR(v.V, expected[i], 1e-3f) << "at " << now;
    }
}

TEST_F(SequenceTiming, NestedSequencesInterleaveByTime) {
    Value x, y;
    // The inner sequence lasts 0.5. Joined to its start, y runs to 1.0 and so moves the end of the
    // outer sequence, where "outer 1" fires.
    Sequence inner = Sequence::Create().Append(Linear(x, 1.0f, 0.5f)).AppendCallback(log.Note("inner 0.5"));
    Sequence::Create()
        .AppendCallback(log.Note("outer 0"))
        .Append(inner)
        .Join(Linear(y, 1.0f, 1.0f))
        .InsertCallback(0.25f, log.Note("outer 0.25"))
        .InsertCallback(0.75f, log.Note("outer 0.75"))
        .AppendCallback(log.Note("outer 1"));
    EXPECT_TRUE(inner.IsNested());
    Step(3.0f);
    EXPECT_EQ(log.Entries, (Names{"outer 0", "outer 0.25", "inner 0.5", "outer 0.75", "outer 1"}));
    EXPECT_EQ(x.V, 1.0f);
    EXPECT_EQ(y.V, 1.0f);
}

TEST_F(SequenceTiming, BackwardsAndRewindRestoreStartsWithoutCallbacks) {
    Value v;
    Sequence s = Sequence::Create()
                     .Append(Linear(v, 1.0f, 0.5f).SetRelative())
                     .AppendCallback(log.Note("middle"))
                     .Append(Linear(v, 1.0f, 0.5f).SetRelative())
                     .SetAutoKill(false)
                     .OnRewind(log.Note("rewind"));
    Step(1.0f);
    EXPECT_EQ(v.V, 2.0f);
    // The second child starts relative to the first one's end, so the way back is 2 to 1 and then
    // 1 to 0. Passing "middle" in this direction does not log it.
    s.PlayBackwards();
    Step(0.25f);
    EXPECT_NEAR(v.V, 1.5f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(v.V, 0.5f, 1e-4f);
    // Only 0.25 s is left, so the step runs past the start, which stops at 0 and fires the rewind
    // callback once.
    Step(0.5f);
    EXPECT_EQ(v.V, 0.0f);
    EXPECT_EQ(log.Entries, (Names{"middle", "rewind"}));

    s.PlayForward();
    Step(1.0f);
    EXPECT_EQ(v.V, 2.0f);
    s.Rewind();  // both children wrote v: the first one's start is what remains
    EXPECT_EQ(v.V, 0.0f);
    EXPECT_EQ(log.Entries, (Names{"middle", "rewind", "middle", "rewind"}));
}

TEST_F(SequenceTiming, CompleteWithCallbacksFiresWhatItPasses) {
    Sequence with = Build();
    with.Complete(true);
    EXPECT_EQ(log.Entries, BuildOrder);
    EXPECT_FALSE(with.IsActive());

    log.Entries.clear();
    a.V = b.V = c.V = 0.0f;
    Sequence without = Build();
    // The end values are still written, but no callback fires, not even those of the children.
    without.Complete(false);
    EXPECT_TRUE(log.Entries.empty());
    EXPECT_EQ(a.V, 1.0f);
    EXPECT_EQ(c.V, 1.0f);
}

TEST_F(SequenceTiming, NestedTweensAreDrivenByTheirSequenceOnly) {
    Value v;
    Tween child = Linear(v, 1.0f, 1.0f).SetUnscaledTime().Pause();
    Sequence s = Sequence::Create().Append(child);
    child.Kill();   // ignored: the sequence owns it
    child.Pause();  // likewise
    // The child asked for unscaled time and was paused, yet it moves by the scaled 0.5 s: the
    // sequence's clock and state replace its own.
    TweenManager::Tick(0.5f, 0.0f);  // the sequence runs on scaled time
    EXPECT_NEAR(v.V, 0.5f, 1e-4f);
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    // A started or already nested tween cannot join another sequence.
    Value w;
    Tween running = Linear(w, 1.0f, 1.0f);
    Step(0.1f);
    // The append is refused without an exception: the running tween stays independent and the
    // sequence stays empty, with length 0.
    Sequence other = Sequence::Create().Append(running);
    EXPECT_FALSE(running.IsNested());
    EXPECT_EQ(other.GetDuration(), 0.0f);
}

struct Thing : Object {};

TEST_F(SequenceTiming, ChildWithDestroyedTargetIsSkippedAndTheSequenceGoesOn) {
    auto thing = std::make_unique<Thing>();
    Value v;
    Sequence::Create()
        .Append(Linear(v, 1.0f, 1.0f).SetTarget(thing.get()).OnComplete(log.Note("child done")))
        .AppendCallback(log.Note("after"));
    Step(0.5f);
    // The target dies halfway through the child, so v keeps 0.5 and "child done" is never logged,
    // but the child's time still passes and "after" runs at 1.0.
    thing.reset();
    Step(1.0f);
    EXPECT_NEAR(v.V, 0.5f, 1e-4f);
    EXPECT_EQ(log.Entries, Names{"after"});

    // The sequence's own target dying kills it silently.
    auto owner = std::make_unique<Thing>();
    Sequence s = Sequence::Create().AppendInterval(1.0f).AppendCallback(log.Note("never")).SetTarget(owner.get());
    owner.reset();
    Step(2.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(log.Entries, Names{"after"});
}

TEST_F(SequenceTiming, CallbackKillingItsSequenceStopsTheRest) {
    Sequence s = Sequence::Create();
    // The sequence is created first because the lambda needs the handle s. The three callbacks all
    // lie at time 0, so the kill must take effect within a single step.
    s.AppendCallback(log.Note("first")).AppendCallback([&] { s.Kill(); }).AppendCallback(log.Note("never"));
    Step(1.0f);
    EXPECT_EQ(log.Entries, Names{"first"});
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
