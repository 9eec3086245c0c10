/*
 * Keeps nested tweens and callbacks as items on one time axis and moves them from a single local
 * time. Evaluate turns the loop position into that time and passes it to Drive, which steps from
 * event to event going forwards and jumps straight to the target going backwards. NextEventAfter
 * offers the inner events to an enclosing sequence, so that one can stop at them too. m_LocalTime
 * links the calls: Drive continues from it, and rewinding sets it to 0.
 */
#include "Engine/Tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Tween/TweenCallbackGuard.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {

namespace {

constexpr double NoEvent = std::numeric_limits<double>::max();
// A sequence whose events keep coinciding must still end its step.
constexpr int MaxBreakpointsPerStep = 100000;

}  // namespace

// The parent test also rules out cycles: a sequence that is nested counts as Locked and takes no
// more items.
bool SequenceCore::CanNest(const TweenCore* tween) const {
    return tween && tween != this && !Locked() && tween->Alive() && !tween->m_Parent &&
           !tween->m_Started && !tween->IsStarted() && !tween->m_SpeedBased;
}

// Callers check CanNest first. Appending 2 s and then 1 s gives starts 0 and 2 and duration 3;
// joining 4 s after that starts at 2 and stretches the duration to 6.
void SequenceCore::Add(double start, TweenCore* tween) {
    tween->m_Parent = this;
    // Endless loops cannot nest: a nested tween needs an end for the sequence to have one.
    if (tween->m_Loops < 0) tween->m_Loops = 1;
    TweenManager::OnNested(tween);
    m_Items.push_back(Item{start, tween, {}});
    m_LastStart = start;
    m_Duration = float(std::max(double(m_Duration), start + tween->TotalTime()));
}

bool SequenceCore::Append(TweenCore* tween) {
    if (!CanNest(tween)) return false;
    Add(m_Duration, tween);
    return true;
}

bool SequenceCore::Join(TweenCore* tween) {
    if (!CanNest(tween)) return false;
    Add(m_LastStart, tween);
    return true;
}

bool SequenceCore::Insert(float at, TweenCore* tween) {
    if (!CanNest(tween)) return false;
    Add(std::max(0.0f, at), tween);
    return true;
}

void SequenceCore::AppendInterval(float interval) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (Locked() || !(interval > 0.0f)) return;
    m_Duration += interval;
}

void SequenceCore::PrependInterval(float interval) {
    if (Locked() || !(interval > 0.0f)) return;
    for (Item& item : m_Items) item.Start += interval;
    // Shifted too, so a later Join still lines up with the tween added last.
    m_LastStart += interval;
    m_Duration += interval;
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    InsertCallback(m_Duration, std::move(callback));
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (Locked() || !callback) return;
    at = std::max(0.0f, at);
    // m_LastStart stays as it is: a Join after a callback still pairs with the last tween.
    m_Items.push_back(Item{at, nullptr, std::move(callback)});
    m_Duration = std::max(m_Duration, at);
}

void SequenceCore::Evaluate(float position, int loop, bool loopStart, bool callbacks) {
    const bool reversed = m_LoopType == LoopType::Yoyo && (loop & 1);
    // On an odd Yoyo loop the time falls as position grows, so Drive takes its backward branch:
    // with duration 3, position 1 becomes time 2.
    Drive(reversed ? double(m_Duration) - position : double(position), loopStart && !reversed,
          callbacks);
}

void SequenceCore::EnterLoop(int, bool fromStart) {
    if (m_LoopType == LoopType::Yoyo) return;  // time turns round; nothing jumps
    if (fromStart) {
        RewindChildren();
        m_LocalTime = 0.0;
    } else {
        // Backwards into the previous loop: its children stand at their ends there.
        Drive(m_Duration, false, false);
    }
}

void SequenceCore::ApplyRewound() {
    RewindChildren();
    m_LocalTime = 0.0;
}

void SequenceCore::RewindChildren() {
    // Latest first, so that where several children wrote the same target the earliest one's
    // start value is what remains.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        if (it->Tween && !it->Tween->m_Killed) it->Tween->ResetToStart();
    }
}

void SequenceCore::MoveChild(const Item& item, double time, bool callbacks) {
    TweenCore* child = item.Tween;
    if (child->m_Killed) return;
    if (child->TargetGone()) return;  // its object is gone: skipped silently
    child->SetSequencedTime(time - item.Start, callbacks);
}

void SequenceCore::Drive(double to, bool includeStart, bool callbacks) {
    const double from = m_LocalTime;
    if (to == from && !includeStart) return;
    // Code run by a child or a callback may act on this sequence. Once it is dead or m_Epoch has
    // changed, the step stops rather than go on with outdated times.
    const std::uint32_t epoch = m_Epoch;
    auto stillHere = [&] { return Alive() && m_Epoch == epoch; };

    // Backwards is one jump, latest item first, with callbacks off; callback items are passed
    // over.
    if (to < from) {
        m_LocalTime = to;
        for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
            if (!it->Tween) continue;
            MoveChild(*it, to, false);
            if (!stillHere()) return;
        }
        return;
    }

    // Forwards from breakpoint to breakpoint, so that everything due in between runs in time
    // order even when one step spans many events.
    double current = from;
    bool inclusive = includeStart;
    // From 0 to 3 with a tween over [0, 1] and a callback at 2, the passes stop at 1, 2 and 3. An
    // inclusive start adds a first pass at 0.
    for (int guard = 0; guard < MaxBreakpointsPerStep; ++guard) {
        double next = to;
        for (const Item& item : m_Items) {
            double event;
            if (item.Tween) {
                if (item.Tween->m_Killed) continue;
                event = item.Start + item.Tween->NextEventAfter(current - item.Start, inclusive);
            } else {
                event = item.Start;
            }
            const bool ahead = inclusive ? event >= current : event > current;
            if (ahead && event < next) next = event;
        }
        m_LocalTime = next;
        for (const Item& item : m_Items) {
            if (item.Tween) {
                MoveChild(item, next, callbacks);
            } else if (callbacks && item.Start <= next &&
                       (inclusive ? item.Start >= current : item.Start > current)) {
                InvokeTweenCallback("Sequence callback", item.Callback);
            }
            if (!stillHere()) return;
        }
        current = next;
        // Only the first pass may include its own start time; otherwise callbacks there would fire
        // twice.
        inclusive = false;
        if (current >= to) return;
    }
}

double SequenceCore::InnerEventAfter(double t, bool inclusive) const {
    double best = NoEvent;
    for (const Item& item : m_Items) {
        double event;
        if (item.Tween) {
            if (item.Tween->m_Killed) continue;
            event = item.Start + item.Tween->NextEventAfter(t - item.Start, inclusive);
        } else {
            event = item.Start;
        }
        const bool ahead = inclusive ? event >= t : event > t;
        if (ahead && event < best) best = event;
    }
    return best;
}

double SequenceCore::NextEventAfter(double t, bool inclusive) const {
    double best = TweenCore::NextEventAfter(t, inclusive);
    const double duration = m_Duration;
    const double x = t - double(m_Delay);
    if (x < 0.0 || duration <= 0.0) return best;
    const double loop = std::floor(x / duration);
    if (loop >= double(EffectiveLoops())) return best;
    // Odd Yoyo loops run backwards in single jumps, so inner events need no stops there.
    if (m_LoopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0.0) return best;
    // With delay 1 and duration 2, t = 4.5 lies 1.5 into loop 1; an inner event at 1.8 is reported
    // as 1 + 2 + 1.8 = 4.8.
    const double inner = InnerEventAfter(x - loop * duration, inclusive);
    if (inner < duration) best = std::min(best, double(m_Delay) + loop * duration + inner);
    return best;
}

void SequenceCore::OnKilled() {
    for (Item& item : m_Items) {
        if (item.Tween) item.Tween->MarkKilled(true);
    }
}

void SequenceCore::ResetForPool() {
    TweenCore::ResetForPool();
    // Set after the base reset, to match what the constructor gives a new sequence.
    m_Ease = Ease::Linear;
    m_Items.clear();
    m_LastStart = 0.0;
    m_LocalTime = 0.0;
}

}  // namespace Engine
