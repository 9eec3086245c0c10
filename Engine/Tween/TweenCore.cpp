/*
 * Moves one tween through its delay, start, loops and end. Tick, Goto and SetSequencedTime turn a
 * time into a (loop, position) pair with a Split function, and Walk goes there loop by loop, with
 * Evaluate applying each stop; MoveTo adds the closing notifications. User callbacks run in
 * between and may call the controls, so the code copies m_Epoch beforehand and returns without
 * touching more state if it has changed or the tween is dead. BeginStart must come before the
 * first move, since it runs Startup and can replace m_Duration.
 */
#include "Engine/Tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenCallbackGuard.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {

namespace {

constexpr double NoEvent = std::numeric_limits<double>::max();
// Sequence times are sums of float starts, delays and durations; positions within this distance
// of a loop boundary count as on it, so a nested tween is never left a rounding error short of
// its end (and its end callbacks a frame late).
constexpr double BoundarySnap = 1e-5;
// An endless tween with a tiny duration must not spin for ages on one huge delta.
constexpr double MaxLoopsPerMove = 1e6;

const char* CallbackSite(TweenCore::Callback kind) {
    switch (kind) {
        case TweenCore::Callback::Start: return "Tween.OnStart";
        case TweenCore::Callback::Update: return "Tween.OnUpdate";
        case TweenCore::Callback::StepComplete: return "Tween.OnStepComplete";
        case TweenCore::Callback::Complete: return "Tween.OnComplete";
        case TweenCore::Callback::Rewind: return "Tween.OnRewind";
        case TweenCore::Callback::Kill: return "Tween.OnKill";
    }
    return "Tween callback";
}

}  // namespace

TweenCore::~TweenCore() = default;

std::vector<std::unique_ptr<TweenCore::CallbackEntry>>& TweenCore::SpareCallbackEntries() {
    static std::vector<std::unique_ptr<CallbackEntry>> spares;
    return spares;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    // Zero becomes one loop and any negative count becomes -1 for endless, so m_Loops - 1 is a
    // valid last loop whenever m_Loops is not negative.
    m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_LoopType = type;
}

void TweenCore::SetTarget(Object* target) {
    m_Target = Ref<Object>(target);
    // Kept apart from the Ref, which reads as null both when no target was set and when the target
    // has died; TargetGone needs the difference.
    m_HasTarget = target != nullptr;
}

void TweenCore::AddCallback(Callback kind, std::function<void()> callback) {
    if (!callback || m_Killed) return;
    std::vector<std::unique_ptr<CallbackEntry>>& spares = SpareCallbackEntries();
    if (spares.empty()) {
        m_Callbacks.push_back(std::make_unique<CallbackEntry>(CallbackEntry{kind, std::move(callback)}));
    } else {
        m_Callbacks.push_back(std::move(spares.back()));
        spares.pop_back();
        m_Callbacks.back()->Kind = kind;
        m_Callbacks.back()->Function = std::move(callback);
    }
    // One bit per kind: Complete is 3 and sets 0x08. FireCallbacks tests it first, so a kind
    // without entries costs no loop.
    m_CallbackMask |= std::uint8_t(1u << unsigned(kind));
}

void TweenCore::FireCallbacks(Callback kind) {
    if (!(m_CallbackMask & (1u << unsigned(kind)))) return;
    // A multicast callback runs every entry present when it fired, even if one of them kills or
    // restarts the tween; entries added meanwhile wait for the next time.
    const std::size_t count = m_Callbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        CallbackEntry* entry = m_Callbacks[i].get();
        if (entry->Kind == kind) InvokeTweenCallback(CallbackSite(kind), entry->Function);
    }
}

// ---- Controls ----

void TweenCore::MarkStartedThisFrame() { m_StartFrame = Time::GetFrameCount(); }

void TweenCore::Play() {
    if (m_Killed || m_Parent) return;
    // Only a change from paused to playing marks the frame; calling Play on a running tween must
    // not hold it back for a frame.
    if (!m_Playing) MarkStartedThisFrame();
    m_Playing = true;
}

void TweenCore::PlayForward() {
    if (m_Killed || m_Parent) return;
    if (!m_Playing) MarkStartedThisFrame();
    m_Backwards = false;
    m_Playing = true;
}

void TweenCore::PlayBackwards() {
    if (m_Killed || m_Parent) return;
    if (!m_Playing) MarkStartedThisFrame();
    m_Backwards = true;
    m_Playing = true;
}

void TweenCore::Pause() {
    if (m_Killed || m_Parent) return;
    m_Playing = false;
}

// The new epoch tells any Walk or MoveTo still on the stack that its target is stale. Values are
// put back only after Startup has captured them, and m_StartupDone stays set, so the next run
// starts from the same captured values.
void TweenCore::ResetToStart() {
    ++m_Epoch;
    if (m_StartupDone) ApplyRewound();
    m_Loop = 0;
    m_Position = 0.0f;
    m_StepDone = false;
    m_PendingStep = false;
    m_LoopFresh = true;
    m_Complete = false;
    m_Started = false;
    m_DelayDone = false;
    m_DelayElapsed = 0.0f;
}

void TweenCore::Restart(bool includeDelay, float changeDelayTo) {
    if (m_Killed || m_Parent) return;
    if (KillIfTargetGone()) return;
    if (changeDelayTo >= 0.0f) m_Delay = changeDelayTo;
    ResetToStart();
    // Must follow ResetToStart, which clears the flag; when true, the next Tick starts the tween
    // without waiting.
    m_DelayDone = !includeDelay;
    m_Backwards = false;
    m_Playing = true;
    MarkStartedThisFrame();
}

void TweenCore::Rewind(bool includeDelay) {
    if (m_Killed || m_Parent) return;
    if (KillIfTargetGone()) return;
    const bool wasAway = m_Started && !IsAtStart();
    ResetToStart();
    m_DelayDone = !includeDelay;
    m_Backwards = false;
    m_Playing = false;
    if (wasAway) FireCallbacks(Callback::Rewind);
}

void TweenCore::Complete(bool withCallbacks) {
    // An endless tween has no end to jump to.
    if (m_Killed || m_Parent || m_Loops < 0 || m_Complete) return;
    if (KillIfTargetGone()) return;
    const std::uint32_t epoch = ++m_Epoch;
    m_DelayDone = true;
    m_DelayElapsed = m_Delay;
    if (!m_Started) {
        BeginStart(withCallbacks);
        if (m_Killed || m_Epoch != epoch) return;
    }
    // m_Duration is read only here because BeginStart may have just computed it. Loops on the way
    // are still walked: with 3 loops, from the first and with callbacks on, Walk fires
    // StepComplete twice and MoveTo once.
    MoveTo(m_Loops - 1, m_Duration, withCallbacks);
}

void TweenCore::Goto(float elapsed, bool andPlay) {
    if (m_Killed || m_Parent) return;
    if (KillIfTargetGone()) return;
    ++m_Epoch;
    m_DelayDone = true;
    m_DelayElapsed = m_Delay;
    // No Start callback here, and since m_Started is now set, none later unless the tween is
    // reset.
    if (!m_Started) BeginStart(false);
    int loop = 0;
    float position = 0.0f;
    SplitAbsolute(elapsed, loop, position);
    // Walk alone, without MoveTo: no Update fires, and landing on the end sets m_Complete below
    // but does not auto-kill.
    if (!Walk(loop, position, false)) return;
    m_PendingStep = false;
    m_Complete = AtFinalEnd();
    m_Playing = andPlay && !m_Complete;
    if (m_Playing) MarkStartedThisFrame();
}

void TweenCore::Kill(bool complete) {
    if (m_Killed || m_Parent) return;
    if (complete) {
        Complete(true);
        if (m_Killed) return;
    }
    MarkKilled(false);
}

bool TweenCore::KillIfTargetGone() {
    if (!TargetGone()) return false;
    MarkKilled(true);
    return true;
}

// The order matters: m_Killed is set first so that a nested call returns at once, and the Kill
// callback runs last, when the manager has cleared the slot and handles no longer resolve.
void TweenCore::MarkKilled(bool silent) {
    if (m_Killed) return;
    m_Killed = true;
    m_Playing = false;
    ++m_Epoch;
    OnKilled();
    TweenManager::OnKilled(this);
    if (!silent) FireCallbacks(Callback::Kill);
}

// ---- Queries ----

float TweenCore::GetDuration(bool includeLoops) const {
    if (!includeLoops) return m_Duration;
    if (m_Loops < 0) return std::numeric_limits<float>::infinity();
    return m_Duration * float(m_Loops);
}

float TweenCore::GetElapsed(bool includeLoops) const {
    return includeLoops ? float(m_Loop) * m_Duration + m_Position : m_Position;
}

// m_Loop does not move on at a loop's end, so a finished 3-loop tween has m_Loop 2 plus the
// reached step, which makes 3.
int TweenCore::GetCompletedLoops() const { return m_Loop + (m_StepDone ? 1 : 0); }

bool TweenCore::AtFinalEnd() const {
    return m_Loops >= 0 && m_Loop >= m_Loops - 1 && m_StepDone;
}

// ---- Time ----

void TweenCore::Tick(float delta) {
    // A zero step changes nothing: no value is re-applied, no callback runs.
    if (!m_Playing || m_Killed || !(delta > 0.0f)) return;
    if (KillIfTargetGone()) return;
    const std::uint32_t epoch = m_Epoch;
    int loop = 0;
    float position = 0.0f;
    if (!m_Backwards) {
        if (m_Complete) {
            m_Playing = false;
            return;
        }
        if (!m_DelayDone) {
            // Time beyond the delay is passed on: delay 0.5, waited 0.45 and delta 0.1 leave 0.05
            // for the first move.
            m_DelayElapsed += delta;
            if (m_DelayElapsed < m_Delay) return;
            delta = m_DelayElapsed - m_Delay;
            m_DelayElapsed = m_Delay;
            m_DelayDone = true;
        }
        if (!m_Started) {
            BeginStart(true);
            if (m_Killed || m_Epoch != epoch) return;
        }
        SplitForward(delta, loop, position);
        MoveTo(loop, position, true);
        return;
    }
    if (!m_Started || IsAtStart()) {
        m_Playing = false;
        return;
    }
    SplitBackward(delta, loop, position);
    if (!MoveTo(loop, position, true)) return;
    if (IsAtStart()) {
        m_Playing = false;
        FireCallbacks(Callback::Rewind);
    }
}

void TweenCore::BeginStart(bool callbacks) {
    if (!m_StartupDone) {
        Startup();
        m_StartupDone = true;
        // Inside the m_StartupDone check because a second pass would take the computed duration
        // for a speed.
        if (m_SpeedBased) {
            // Until startup the duration field holds the speed in units per second.
            const float speed = m_Duration;
            // A change of 10 at speed 4 gives 2.5; a speed of zero or less gives a zero-length
            // tween.
            m_Duration = speed > 0.0f ? ChangeMagnitude() / speed : 0.0f;
        }
    }
    // Set before the callback, so a Start callback that calls Complete does not start the tween a
    // second time.
    m_Started = true;
    m_LoopFresh = true;
    if (callbacks) FireCallbacks(Callback::Start);
}

bool TweenCore::MoveTo(int loop, float position, bool callbacks) {
    const bool wasComplete = m_Complete;
    if (!Walk(loop, position, callbacks)) return false;
    const std::uint32_t epoch = m_Epoch;
    auto stillHere = [&] { return !m_Killed && m_Epoch == epoch; };
    if (callbacks) {
        FireCallbacks(Callback::Update);
        if (!stillHere()) return false;
    }
    // Walk leaves the step of the loop it lands in to this point, which gives the order Update,
    // StepComplete, Complete.
    if (m_PendingStep) {
        m_PendingStep = false;
        if (callbacks) {
            FireCallbacks(Callback::StepComplete);
            if (!stillHere()) return false;
        }
    }
    FinishIfComplete(wasComplete, callbacks);
    return stillHere();
}

void TweenCore::FinishIfComplete(bool wasComplete, bool callbacks) {
    m_Complete = AtFinalEnd();
    if (!m_Complete || wasComplete) return;
    const std::uint32_t epoch = m_Epoch;
    if (callbacks) {
        FireCallbacks(Callback::Complete);
        // A completion callback may restart or kill the tween; that decision stands.
        if (m_Killed || m_Epoch != epoch) return;
    }
    // A nested tween neither stops nor kills itself here, as its sequence may drive it back and
    // through again.
    if (m_Parent) return;
    m_Playing = false;
    if (m_AutoKill) MarkKilled(false);
}

// Crosses one loop per turn until m_Loop equals the target, so no boundary is skipped. Going from
// loop 0 to (2, 0.3) applies the end of loop 0, the end of loop 1 and then 0.3. The target loop
// must not be negative; the Split functions clamp it.
bool TweenCore::Walk(int loop, float position, bool callbacks) {
    const std::uint32_t epoch = m_Epoch;
    auto stillHere = [&] { return !m_Killed && m_Epoch == epoch; };
    for (;;) {
        if (loop > m_Loop) {
            if (!m_StepDone) {
                m_Position = m_Duration;
                Evaluate(m_Duration, m_Loop, m_LoopFresh, callbacks);
                m_LoopFresh = false;
                if (!stillHere()) return false;
                m_StepDone = true;
                m_PendingStep = false;
                if (callbacks) {
                    FireCallbacks(Callback::StepComplete);
                    if (!stillHere()) return false;
                }
            }
            ++m_Loop;
            m_Position = 0.0f;
            m_StepDone = false;
            m_LoopFresh = true;
            EnterLoop(m_Loop, true);
            if (!stillHere()) return false;
            continue;
        }
        if (loop == m_Loop) {
            m_Position = position;
            Evaluate(position, m_Loop, m_LoopFresh, callbacks);
            m_LoopFresh = false;
            if (!stillHere()) return false;
            // Holds at once for a zero-length loop, where 0 >= 0 counts as the end.
            if (position >= m_Duration) {
                if (!m_StepDone) {
                    m_StepDone = true;
                    m_PendingStep = true;
                }
            } else {
                m_StepDone = false;
                m_PendingStep = false;
            }
            return true;
        }
        // Backwards past the start of this loop into the end of the previous one.
        m_Position = 0.0f;
        Evaluate(0.0f, m_Loop, false, callbacks);
        if (!stillHere()) return false;
        --m_Loop;
        m_Position = m_Duration;
        // The previous loop is entered as already ended, so crossing a boundary backwards fires no
        // StepComplete.
        m_StepDone = true;
        m_PendingStep = false;
        m_LoopFresh = false;
        EnterLoop(m_Loop, false);
        if (!stillHere()) return false;
    }
}

void TweenCore::SplitForward(float delta, int& loop, float& position) const {
    loop = m_Loop;
    const double duration = m_Duration;
    if (duration <= 0.0) {
        // Zero-length loops: all of them at once, or one per step when endless.
        loop = m_Loops >= 0 ? m_Loops - 1 : (m_StepDone ? m_Loop + 1 : m_Loop);
        position = 0.0f;
        return;
    }
    const double x = double(m_Position) + double(delta);
    if (x <= duration) {
        position = float(x);
    } else {
        // With duration 1, position 0.75 and delta 2.5, x is 3.25 and over is 2.25: two whole
        // loops and a rest of 0.25, so loop grows by 3 and position is 0.25.
        const double over = x - duration;
        const double whole = std::fmin(std::floor(over / duration), MaxLoopsPerMove);
        double rest = over - whole * duration;
        loop += 1 + int(whole);
        // An exact boundary belongs to the loop that ends there: over 2 with duration 1 gives loop
        // + 2 at position 1, not loop + 3 at 0.
        if (rest <= 0.0) {
            loop -= 1;
            rest = duration;
        }
        // Rest can exceed the duration when whole was capped; the surplus time is dropped.
        position = float(std::fmin(rest, duration));
    }
    if (m_Loops >= 0 && loop > m_Loops - 1) {
        loop = m_Loops - 1;
        position = m_Duration;
    }
}

void TweenCore::SplitBackward(float delta, int& loop, float& position) const {
    loop = m_Loop;
    const double duration = m_Duration;
    const double x = double(m_Position) - double(delta);
    if (x >= 0.0) {
        position = float(x);
        return;
    }
    if (duration <= 0.0) {
        loop = 0;
        position = 0.0f;
        return;
    }
    // With duration 1, position 0.25 and delta 1.5, under is 1.25: whole is 1, so loop drops by 2
    // and position is 1 - 0.25 = 0.75.
    const double under = -x;
    const double whole = std::fmin(std::floor(under / duration), MaxLoopsPerMove);
    loop -= 1 + int(whole);
    position = float(duration - (under - whole * duration));
    if (loop < 0) {
        loop = 0;
        position = 0.0f;
    }
}

void TweenCore::SplitAbsolute(double elapsed, int& loop, float& position) const {
    const double duration = m_Duration;
    if (elapsed <= 0.0) {
        loop = 0;
        position = 0.0f;
        return;
    }
    if (duration <= 0.0) {
        loop = m_Loops >= 0 ? m_Loops - 1 : 0;
        position = 0.0f;
        return;
    }
    double whole = std::fmin(std::floor(elapsed / duration), MaxLoopsPerMove);
    double rest = elapsed - whole * duration;
    // With duration 1 and elapsed 1.999995, rest is 0.999995 and snaps up to whole 2, rest 0; the
    // step below then turns that into loop 1 at its end.
    if (duration - rest < BoundarySnap) {
        whole += 1.0;
        rest = 0.0;
    } else if (rest < BoundarySnap) {
        rest = 0.0;
    }
    if (rest <= 0.0 && whole > 0.0) {
        whole -= 1.0;
        rest = duration;
    }
    loop = int(whole);
    position = float(rest);
    if (m_Loops >= 0 && loop > m_Loops - 1) {
        loop = m_Loops - 1;
        position = m_Duration;
    }
}

// ---- Nested ----

void TweenCore::SetSequencedTime(double local, bool callbacks) {
    const double elapsed = local - double(m_Delay);
    if (elapsed < -BoundarySnap) {
        // Driven back before its own start (a loop of the sequence, or playing it backwards).
        if (m_Started) ResetToStart();
        return;
    }
    int loop = 0;
    float position = 0.0f;
    SplitAbsolute(elapsed, loop, position);
    // Past its end a tween clamps to the same pair on every call, so it is not re-applied and
    // fires no further Update while the sequence runs on.
    if (m_Started && loop == m_Loop && position == m_Position) return;
    if (!m_Started) {
        const std::uint32_t epoch = m_Epoch;
        BeginStart(callbacks);
        if (m_Killed || m_Epoch != epoch) return;
    }
    MoveTo(loop, position, callbacks);
}

double TweenCore::NextEventAfter(double t, bool inclusive) const {
    const double delay = m_Delay;
    if (t < delay - BoundarySnap || (inclusive && t <= delay + BoundarySnap)) return delay;
    const double duration = m_Duration;
    if (duration <= 0.0) return NoEvent;
    const double x = t - delay;
    // An endless tween counts as a single loop here.
    const double loops = EffectiveLoops();
    // With delay 0.5, duration 1, 3 loops and t 2.0, x is 1.5 and k is 1; the next loop end is
    // number 2, at 0.5 + 2 = 2.5.
    double k = std::floor((x + BoundarySnap) / duration);  // boundaries at or just below x: passed
    if (inclusive && k >= 1.0 && std::fabs(x - k * duration) <= BoundarySnap) return delay + k * duration;
    k += 1.0;
    return k <= loops ? delay + k * duration : NoEvent;
}

// m_Epoch is not reset but counts on through reuse; m_Id, m_PoolKey and the start frame are set
// anew by Register.
void TweenCore::ResetForPool() {
    m_Duration = 0.0f;
    m_Delay = 0.0f;
    m_Ease = DefaultEase;
    m_LoopType = LoopType::Restart;
    m_Parent = nullptr;
    m_Loops = 1;
    m_TimeScale = 1.0f;
    m_AutoKill = true;
    m_Unscaled = false;
    m_SpeedBased = false;
    m_HasTarget = false;
    m_Target.Reset();
    m_Playing = true;
    m_Backwards = false;
    m_Complete = false;
    m_Killed = false;
    m_StartupDone = false;
    m_Started = false;
    m_DelayDone = false;
    m_StepDone = false;
    m_PendingStep = false;
    m_LoopFresh = true;
    m_DelayElapsed = 0.0f;
    m_Loop = 0;
    m_Position = 0.0f;
    m_StartFrame = -1;
    m_CallbackMask = 0;
    // Emptying a function runs its captures' destructors, which may add callbacks elsewhere: each
    // box is emptied before it is handed to the spares.
    std::vector<std::unique_ptr<CallbackEntry>>& spares = SpareCallbackEntries();
    for (std::size_t i = 0; i < m_Callbacks.size(); ++i) {
        m_Callbacks[i]->Function = nullptr;
        spares.push_back(std::move(m_Callbacks[i]));
    }
    m_Callbacks.clear();
}

}  // namespace Engine
