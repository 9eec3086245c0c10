#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "Engine/Tween/SequenceCore.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweener.h"

namespace Engine {

// Settings, callbacks, controls and queries shared by Tween and Sequence handles. A handle is a
// generation-checked id: copying it is free, and once its tween is killed every call does
// nothing and every query answers false or 0. Setters return the handle so they chain:
//
//   Tween::To<float>(get, set, 1.0f, 0.4f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo)
//       .OnComplete([] { ... });
//
// A new tween plays from the next frame's tween step (or the next TweenManager::Tick driven by
// hand); call Pause() to create it paused.
// Callbacks are multicast: each On... call adds one.
template <class Self>
class TweenControls {
public:
    TweenId GetId() const { return m_Id; }
    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }

    // ---- Settings ----
    Self SetEase(Ease ease) const { return Apply([&](TweenCore& c) { c.SetEase(ease); }); }
    // Negative delays count as none.
    Self SetDelay(float delay) const { return Apply([&](TweenCore& c) { c.SetDelay(delay); }); }
    // loops -1 is endless; inside a sequence it counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Apply([&](TweenCore& c) { c.SetLoops(loops, type); });
    }
    // On by default: a finished tween is killed. Off keeps it for restart, rewind or backwards.
    Self SetAutoKill(bool autoKill) const { return Apply([&](TweenCore& c) { c.SetAutoKill(autoKill); }); }
    // Unscaled tweens ignore the game time scale (still scaled by the global tween time scale).
    Self SetUnscaledTime(bool unscaled = true) const {
        return Apply([&](TweenCore& c) { c.SetUnscaledTime(unscaled); });
    }
    Self SetTimeScale(float scale) const { return Apply([&](TweenCore& c) { c.SetTimeScale(scale); }); }
    // The duration given at creation is then a speed in units per second.
    Self SetSpeedBased(bool speedBased = true) const {
        return Apply([&](TweenCore& c) { c.SetSpeedBased(speedBased); });
    }
    // The end is an offset from the start captured at the first start.
    Self SetRelative(bool relative = true) const {
        return Apply([&](TweenCore& c) { c.SetRelative(relative); });
    }
    // From-mode: run from the given end to the current value; applied at once.
    Self SetFrom(bool relative = false) const { return Apply([&](TweenCore& c) { c.SetFrom(relative); }); }
    // A tween whose target object is destroyed is killed silently (no callbacks at all).
    Self SetTarget(Object* target) const { return Apply([&](TweenCore& c) { c.SetTarget(target); }); }

    // ---- Callbacks ----
    Self OnStart(std::function<void()> f) const { return Add(TweenCore::Callback::Start, std::move(f)); }
    Self OnUpdate(std::function<void()> f) const { return Add(TweenCore::Callback::Update, std::move(f)); }
    Self OnStepComplete(std::function<void()> f) const {
        return Add(TweenCore::Callback::StepComplete, std::move(f));
    }
    Self OnComplete(std::function<void()> f) const { return Add(TweenCore::Callback::Complete, std::move(f)); }
    Self OnRewind(std::function<void()> f) const { return Add(TweenCore::Callback::Rewind, std::move(f)); }
    Self OnKill(std::function<void()> f) const { return Add(TweenCore::Callback::Kill, std::move(f)); }

    // ---- Controls (ignored on a tween nested in a sequence) ----
    Self Play() const { return Apply([](TweenCore& c) { c.Play(); }); }
    Self PlayForward() const { return Apply([](TweenCore& c) { c.PlayForward(); }); }
    // Runs back along the same curve (with the ease set now) and pauses at the start.
    Self PlayBackwards() const { return Apply([](TweenCore& c) { c.PlayBackwards(); }); }
    Self Pause() const { return Apply([](TweenCore& c) { c.Pause(); }); }
    Self TogglePause() const {
        return Apply([](TweenCore& c) { c.IsPlaying() ? c.Pause() : c.Play(); });
    }
    // Back to the start values and playing forwards; the delay runs again when included.
    Self Restart(bool includeDelay = true, float changeDelayTo = -1.0f) const {
        return Apply([&](TweenCore& c) { c.Restart(includeDelay, changeDelayTo); });
    }
    // Back to the start values, paused; fires OnRewind when it was away from the start.
    Self Rewind(bool includeDelay = true) const {
        return Apply([&](TweenCore& c) { c.Rewind(includeDelay); });
    }
    // Jumps to the end. With callbacks, everything passed on the way fires, then OnComplete;
    // without, nothing does. Does nothing on an endless tween.
    Self Complete(bool withCallbacks = true) const {
        return Apply([&](TweenCore& c) { c.Complete(withCallbacks); });
    }
    // Moves to `elapsed` seconds (loops included, delay excluded) firing no callbacks.
    Self Goto(float elapsed, bool andPlay = false) const {
        return Apply([&](TweenCore& c) { c.Goto(elapsed, andPlay); });
    }
    // Fires OnKill; with `complete` the tween is first completed with callbacks.
    void Kill(bool complete = false) const {
        if (TweenCore* c = Core()) c->Kill(complete);
    }

    // ---- Queries ----
    bool IsPlaying() const { return Query(false, [](const TweenCore& c) { return c.IsPlaying(); }); }
    bool IsBackwards() const { return Query(false, [](const TweenCore& c) { return c.IsBackwards(); }); }
    // True only at the end after the last loop.
    bool IsComplete() const { return Query(false, [](const TweenCore& c) { return c.IsComplete(); }); }
    bool IsNested() const { return Query(false, [](const TweenCore& c) { return c.IsSequenced(); }); }
    float GetDuration(bool includeLoops = true) const {
        return Query(0.0f, [&](const TweenCore& c) { return c.GetDuration(includeLoops); });
    }
    float GetElapsed(bool includeLoops = true) const {
        return Query(0.0f, [&](const TweenCore& c) { return c.GetElapsed(includeLoops); });
    }
    float GetDelay() const { return Query(0.0f, [](const TweenCore& c) { return c.GetDelay(); }); }
    int GetLoops() const { return Query(0, [](const TweenCore& c) { return c.GetLoops(); }); }
    int GetCompletedLoops() const { return Query(0, [](const TweenCore& c) { return c.GetCompletedLoops(); }); }
    Ease GetEase() const { return Query(DefaultEase, [](const TweenCore& c) { return c.GetEase(); }); }

    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.m_Id == b.m_Id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : m_Id(id) {}

    TweenCore* Core() const { return TweenManager::Resolve(m_Id); }

    template <class F>
    Self Apply(F&& f) const {
        if (TweenCore* c = Core()) f(*c);
        return static_cast<const Self&>(*this);
    }
    template <class R, class F>
    R Query(R fallback, F&& f) const {
        const TweenCore* c = Core();
        return c ? f(*c) : fallback;
    }
    Self Add(TweenCore::Callback kind, std::function<void()> f) const {
        if (TweenCore* c = Core()) c->AddCallback(kind, std::move(f));
        return static_cast<const Self&>(*this);
    }

    TweenId m_Id;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}

    // A tween of any value through a getter and a setter, e.g. Tween::To<float>(...). The value
    // type is taken from `end`. With a target, the tween dies silently with that object.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                    Object* target = nullptr) {
        if (!getter || !setter) return Tween();
        auto* tweener = TweenManager::Create<Tweener<T>>();
        tweener->Setup(std::move(getter), std::move(setter), end, duration);
        tweener->SetTarget(target);
        return Tween(tweener->GetId());
    }

    // From-mode with an explicit start: runs from `from` to the end given at creation (taken
    // from the current value when relative). Applied at once.
    template <class T>
    Tween SetFromValue(T from) const {
        if (auto* tweener = dynamic_cast<Tweener<T>*>(Core())) tweener->SetFromValue(from);
        return *this;
    }
};

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}

    static Sequence Create() { return Sequence(TweenManager::Create<SequenceCore>()->GetId()); }

    // Configure a tween (delay, loops, ease) before adding it: its length is taken then.
    // A tween that cannot nest (dead, started, already nested) is left alone.
    Sequence Append(Tween tween) const { return Nest([&](SequenceCore& s, TweenCore* t) { s.Append(t); }, tween); }
    // Starts together with the tween added last.
    Sequence Join(Tween tween) const { return Nest([&](SequenceCore& s, TweenCore* t) { s.Join(t); }, tween); }
    Sequence Insert(float at, Tween tween) const {
        return Nest([&](SequenceCore& s, TweenCore* t) { s.Insert(at, t); }, tween);
    }
    Sequence AppendInterval(float interval) const { return With([&](SequenceCore& s) { s.AppendInterval(interval); }); }
    Sequence PrependInterval(float interval) const {
        return With([&](SequenceCore& s) { s.PrependInterval(interval); });
    }
    Sequence AppendCallback(std::function<void()> f) const {
        return With([&](SequenceCore& s) { s.AppendCallback(std::move(f)); });
    }
    Sequence InsertCallback(float at, std::function<void()> f) const {
        return With([&](SequenceCore& s) { s.InsertCallback(at, std::move(f)); });
    }

    operator Tween() const { return Tween(m_Id); }

private:
    SequenceCore* AsSequence() const { return dynamic_cast<SequenceCore*>(Core()); }
    template <class F>
    Sequence With(F&& f) const {
        if (SequenceCore* s = AsSequence()) f(*s);
        return *this;
    }
    template <class F>
    Sequence Nest(F&& f, Tween tween) const {
        SequenceCore* s = AsSequence();
        TweenCore* t = TweenManager::Resolve(tween.GetId());
        if (s && t) f(*s, t);
        return *this;
    }
};

}  // namespace Engine
