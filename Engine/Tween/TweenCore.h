#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenTypes.h"

namespace Engine {

class SequenceCore;

// The pooled object behind every tween handle: timing, loops, delay, callbacks and controls.
// Concrete kinds (a value tweener, a shake, a path, a sequence) only capture their start values
// and apply a position. Game code never holds one of these: it holds a Tween or Sequence handle
// (Tween.h), which resolves through TweenManager and does nothing once the tween is gone.
//
// Time model: a tween is at (loop, position) with position in [0, duration]. Reaching the end of
// a loop leaves it at (loop, duration); it enters loop + 1 at 0 only when time moves past that.
// Callbacks may kill, restart or rewind the very tween that is running: every walk re-checks
// after each callback and stops when the tween was killed or re-positioned meanwhile.
class TweenCore {
public:
    enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete, Rewind, Kill };

    virtual ~TweenCore();

    TweenId GetId() const { return m_Id; }

    // Settings.
    void SetEase(Ease ease) { m_Ease = ease; }
    void SetDelay(float delay) { m_Delay = delay > 0.0f ? delay : 0.0f; }
    void SetLoops(int loops, LoopType type);
    void SetAutoKill(bool autoKill) { m_AutoKill = autoKill; }
    void SetUnscaledTime(bool unscaled) { m_Unscaled = unscaled; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    void SetSpeedBased(bool speedBased) { m_SpeedBased = speedBased && !m_StartupDone && CanBeSpeedBased(); }
    void SetTarget(Object* target);
    void AddCallback(Callback kind, std::function<void()> callback);

    // From-mode and relative ends only exist for value tweens; the rest ignore them.
    virtual void SetRelative(bool relative) { (void)relative; }
    virtual void SetFrom(bool relative) { (void)relative; }

    // Controls. Nested tweens are driven by their sequence, so these do nothing on them.
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause();
    void Restart(bool includeDelay, float changeDelayTo);
    void Rewind(bool includeDelay);
    void Complete(bool withCallbacks);
    void Goto(float elapsed, bool andPlay);
    void Kill(bool complete);

    // Queries.
    bool IsPlaying() const { return m_Playing; }
    bool IsBackwards() const { return m_Backwards; }
    bool IsComplete() const { return m_Complete; }
    bool IsSequenced() const { return m_Parent != nullptr; }
    bool IsStarted() const { return m_StartupDone; }
    Ease GetEase() const { return m_Ease; }
    float GetDelay() const { return m_Delay; }
    float GetElapsedDelay() const { return m_DelayElapsed; }
    float GetDuration(bool includeLoops) const;
    float GetElapsed(bool includeLoops) const;
    int GetLoops() const { return m_Loops; }
    LoopType GetLoopType() const { return m_LoopType; }
    int GetCompletedLoops() const;
    const Ref<Object>& GetTarget() const { return m_Target; }
    bool HasTarget() const { return m_HasTarget; }

protected:
    TweenCore() = default;

    // Captures start values; called once, when the tween first leaves its start.
    virtual void Startup() = 0;
    // Applies the tween at `position` of `loop`. Sequences also fire what lies between the last
    // applied time and this one; `loopStart` says the loop has just begun, so events at its very
    // start are due too.
    virtual void Evaluate(float position, int loop, bool loopStart, bool callbacks) = 0;
    // A new loop begins (forwards) or the previous loop is re-entered at its end (backwards).
    virtual void EnterLoop(int loop, bool fromStart) { (void)loop; (void)fromStart; }
    // Puts the target back at its start values without callbacks.
    virtual void ApplyRewound() { Evaluate(0.0f, 0, false, false); }
    // Speed-based tweens turn their speed into a duration from this, at startup.
    virtual float ChangeMagnitude() const { return 0.0f; }
    virtual bool CanBeSpeedBased() const { return true; }
    // Earliest event (start or loop end) after time t of this tween's own timeline, delay
    // included, or a huge value when there is none. Sequences add their inner events.
    virtual double NextEventAfter(double t, bool inclusive) const;
    // Back to a blank tween for the pool; captures are released here.
    virtual void ResetForPool();
    virtual void OnKilled() {}

    bool Alive() const { return !m_Killed; }
    // Values are never written to a destroyed target, whichever path asks for it.
    bool TargetGone() const { return m_HasTarget && !m_Target; }
    double TotalTime() const { return double(m_Delay) + double(m_Duration) * EffectiveLoops(); }
    int EffectiveLoops() const { return m_Loops < 0 ? 1 : m_Loops; }
    // Moves to the given time of the sequence's timeline (delay included), as its parent drives it.
    void SetSequencedTime(double local, bool callbacks);
    // Silent return to the very start: rewound values, delay pending, start callback due again.
    void ResetToStart();
    void FireCallbacks(Callback kind);

    float m_Duration = 0.0f;
    float m_Delay = 0.0f;
    Ease m_Ease = DefaultEase;
    LoopType m_LoopType = LoopType::Restart;
    SequenceCore* m_Parent = nullptr;

private:
    friend class TweenManager;
    friend class SequenceCore;

    struct CallbackEntry {
        Callback Kind;
        std::function<void()> Function;
    };
    // Emptied boxes shared by every tween, so a recycled tween allocates nothing for its callbacks.
    static std::vector<std::unique_ptr<CallbackEntry>>& SpareCallbackEntries();

    void Tick(float delta);
    void BeginStart(bool callbacks);
    // Moves to (loop, position), running loop boundaries on the way; false when a callback killed
    // or re-positioned the tween.
    bool Walk(int loop, float position, bool callbacks);
    // Walk plus the end-of-move notifications: update, pending step, completion.
    bool MoveTo(int loop, float position, bool callbacks);
    void SplitForward(float delta, int& loop, float& position) const;
    void SplitBackward(float delta, int& loop, float& position) const;
    void SplitAbsolute(double elapsed, int& loop, float& position) const;
    bool AtFinalEnd() const;
    void FinishIfComplete(bool wasComplete, bool callbacks);
    void MarkKilled(bool silent);
    // A control on a tween whose target died kills it silently instead.
    bool KillIfTargetGone();
    bool IsAtStart() const { return m_Loop == 0 && m_Position <= 0.0f; }
    // Starting to play happens at the current frame's time, so that frame's delta (time that
    // passed before the start) is not the tween's: its first frame-loop step is the next frame's.
    void MarkStartedThisFrame();

    TweenId m_Id;
    std::uint32_t m_PoolKey = 0;
    int m_Loops = 1;
    float m_TimeScale = 1.0f;
    bool m_AutoKill = true;
    bool m_Unscaled = false;
    bool m_SpeedBased = false;
    bool m_HasTarget = false;
    Ref<Object> m_Target;

    // Run state.
    bool m_Playing = true;
    bool m_Backwards = false;
    bool m_Complete = false;
    bool m_Killed = false;
    bool m_StartupDone = false;  // start values captured; kept through restart and rewind
    bool m_Started = false;      // left the start since creation, restart or rewind
    bool m_DelayDone = false;
    bool m_StepDone = false;     // the current loop's end has been reached
    bool m_PendingStep = false;  // ... and its step callback is still to fire
    bool m_LoopFresh = true;
    float m_DelayElapsed = 0.0f;
    int m_Loop = 0;
    float m_Position = 0.0f;
    std::uint32_t m_Epoch = 0;  // moves on whenever a control re-positions the tween
    std::int64_t m_StartFrame = -1;  // frame count when it was created or last began to play

    std::uint8_t m_CallbackMask = 0;
    // Entries are boxed so a callback that adds another one to its own tween does not move the
    // function that is running; released boxes go back to SpareCallbackEntries.
    std::vector<std::unique_ptr<CallbackEntry>> m_Callbacks;
};

}  // namespace Engine
