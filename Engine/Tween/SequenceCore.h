#pragma once

#include <functional>
#include <vector>

#include "Engine/Tween/TweenCore.h"

namespace Engine {

// A timeline of tweens and callbacks. The sequence owns and drives its nested tweens (their own
// pause, time source and auto-kill no longer apply) and is as long as its latest end.
//
// When one step passes several events (a nested tween starting, finishing a loop or ending, or
// a callback), they run in time order, ties in the order they were added. Callbacks fire when
// the sequence passes them going forwards; playing backwards fires none. Each loop begins by
// rewinding every nested tween, so callbacks fire again in every loop. Incremental loops behave
// as Restart here, and the sequence's own ease is ignored: its time runs linearly.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { m_Ease = Ease::Linear; }

    // Each returns false, changing nothing, when the tween cannot be nested: it is dead, already
    // nested or started, speed-based (its length is unknown until it starts), or this sequence
    // has started or is nested itself.
    bool Append(TweenCore* tween);
    bool Join(TweenCore* tween);
    bool Insert(float at, TweenCore* tween);
    void AppendInterval(float interval);
    void PrependInterval(float interval);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float at, std::function<void()> callback);

protected:
    void Startup() override {}
    bool CanBeSpeedBased() const override { return false; }
    void Evaluate(float position, int loop, bool loopStart, bool callbacks) override;
    void EnterLoop(int loop, bool fromStart) override;
    void ApplyRewound() override;
    double NextEventAfter(double t, bool inclusive) const override;
    void ResetForPool() override;
    void OnKilled() override;

private:
    struct Item {
        double Start;
        TweenCore* Tween;  // null for a callback
        std::function<void()> Callback;
    };

    bool CanNest(const TweenCore* tween) const;
    bool Locked() const { return IsStarted() || m_Parent != nullptr || !Alive(); }
    void Add(double start, TweenCore* tween);
    void Drive(double to, bool includeStart, bool callbacks);
    void MoveChild(const Item& item, double time, bool callbacks);
    void RewindChildren();
    double InnerEventAfter(double t, bool inclusive) const;

    std::vector<Item> m_Items;
    double m_LastStart = 0.0;  // where Join places the next tween
    double m_LocalTime = 0.0;  // the last time of the current loop the children were driven to
};

}  // namespace Engine
