#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Tween/TweenTypes.h"

namespace Engine {

class Object;
class StateReset;
class TweenCore;

// Owns and drives every tween. The frame loop calls TickFrame once per frame (after timers and
// tasks, before the late updates); tweens advance in creation order, so same-frame callbacks of
// different tweens run in that order too.
//
// The frame's clock moves at its very start, so whatever happens in a frame happens at that
// frame's time, and its delta is time that passed before. A tween created or set playing during
// a frame (by input, an update, a callback) therefore first advances in the next frame's tween
// step, and a delay lasts as long whatever started it, as delayed invocations do.
//
// Tweens live in per-kind pools and are recycled: a running tween allocates nothing per frame.
// A killed tween is released to its pool only after the current tick, so killing from inside a
// callback, even the tween's own, is safe.
class TweenManager {
public:
    // Each tween takes the scaled or the unscaled delta (its own choice) times the global tween
    // time scale; a time scale of 0 therefore stops unscaled tweens too. Driven by hand (tests,
    // tools), every playing tween advances, whenever it was started.
    static void Tick(float scaledDelta, float unscaledDelta);
    // The frame loop's tween step: Tick with this frame's deltas from Time, holding back the
    // tweens started during this frame.
    static void TickFrame();
    // Puts TickFrame on the frame loop's tween step (once; again after the hooks were cleared).
    static void InstallFrameHook();

    static void SetTimeScale(float scale);
    static float GetTimeScale();

    // Kill every live tween, or those whose target is `target`. Returns how many were killed.
    static int KillAll(bool complete = false);
    static int KillByTarget(const Object* target, bool complete = false);

    // Live tweens that the manager ticks itself (nested tweens are driven by their sequence).
    static int PlayingCount();
    static int AliveCount();

    // Shakes draw from the library's own random stream, so they never disturb the game's.
    static void SeedShakes(std::uint32_t seed);
    static std::uint32_t NextShakeRandom();

    // Internal: handles and concrete tween kinds use these.
    static TweenCore* Resolve(TweenId id);
    template <class T>
    static T* Create() {
        const std::uint32_t key = PoolKeyOf<T>();
        TweenCore* pooled = TakeFromPool(key);
        T* tween = pooled ? static_cast<T*>(pooled) : static_cast<T*>(Adopt(std::make_unique<T>()));
        Register(tween, key);
        return tween;
    }
    static void OnKilled(TweenCore* tween);
    static void OnNested(TweenCore* tween);

private:
    // Drops every tween without callbacks and restores the defaults; registered as s_Reset.
    static void ResetState();
    static const StateReset s_Reset;

    template <class T>
    static std::uint32_t PoolKeyOf() {
        static const std::uint32_t key = NextPoolKey();
        return key;
    }
    static std::uint32_t NextPoolKey();
    static TweenCore* TakeFromPool(std::uint32_t key);
    static TweenCore* Adopt(std::unique_ptr<TweenCore> tween);
    static void Register(TweenCore* tween, std::uint32_t key);
    static void ReleaseKilled();
    // Tick, skipping the tweens whose start frame is startedFrameToHold (-1 holds none).
    static void Step(float scaledDelta, float unscaledDelta, std::int64_t startedFrameToHold);
};

}  // namespace Engine
