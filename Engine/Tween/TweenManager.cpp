/*
 * Keeps every tween object, gives each live one an id and advances the active ones. A tween comes
 * from TakeFromPool or Adopt, then Register puts it in a slot and in Active, and Step ticks it. A
 * kill frees the slot at once, but the object waits in Killed until ReleaseKilled pools it, since
 * its own callback may still be running. All of this shares one ManagerState without locking, so
 * calls must come from a single thread.
 */
#include "Engine/Tween/TweenManager.h"

#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/StateReset.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenCallbackGuard.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

namespace {

// Must not be zero, because xorshift never leaves zero.
constexpr std::uint32_t DefaultShakeSeed = 0x2545F491u;

struct Slot {
    TweenCore* Tween = nullptr;
    // Begins at 1 and skips 0 on wrap-around, so an id with generation 0 never resolves.
    std::uint32_t Generation = 1;
};

struct ManagerState {
    std::vector<std::unique_ptr<TweenCore>> Storage;  // every tween ever made, live or pooled
    std::vector<std::vector<TweenCore*>> Pools;       // per kind, ready for reuse
    std::vector<Slot> Slots{1};                       // slot 0 is never handed out
    std::vector<std::uint32_t> FreeSlots;
    std::vector<TweenCore*> Active;                   // ticked by the manager, creation order
    std::vector<TweenCore*> Killed;                   // released after the tick
    std::uint32_t NextPoolKey = 0;
    float TimeScale = 1.0f;
    bool InTick = false;
    // Says that Active holds killed or nested entries; they stay until ReleaseKilled, so loops
    // over Active keep valid indices.
    bool ActiveDirty = false;
    std::uint32_t ShakeState = DefaultShakeSeed;
    int AliveCount = 0;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

}  // namespace

// Adds one pool per key, so a key is also the index of its pool.
std::uint32_t TweenManager::NextPoolKey() {
    ManagerState& s = State();
    s.Pools.emplace_back();
    return s.NextPoolKey++;
}

TweenCore* TweenManager::TakeFromPool(std::uint32_t key) {
    std::vector<TweenCore*>& pool = State().Pools[key];
    if (pool.empty()) return nullptr;
    TweenCore* tween = pool.back();
    pool.pop_back();
    return tween;
}

TweenCore* TweenManager::Adopt(std::unique_ptr<TweenCore> tween) {
    ManagerState& s = State();
    s.Storage.push_back(std::move(tween));
    return s.Storage.back().get();
}

void TweenManager::Register(TweenCore* tween, std::uint32_t key) {
    ManagerState& s = State();
    std::uint32_t index;
    if (!s.FreeSlots.empty()) {
        index = s.FreeSlots.back();
        s.FreeSlots.pop_back();
    } else {
        index = std::uint32_t(s.Slots.size());
        s.Slots.emplace_back();
    }
    s.Slots[index].Tween = tween;
    // The generation has moved on since the slot was last freed, so ids of its former tween no
    // longer match.
    tween->m_Id = TweenId{index, s.Slots[index].Generation};
    tween->m_PoolKey = key;
    tween->MarkStartedThisFrame();
    s.Active.push_back(tween);
    ++s.AliveCount;
}

TweenCore* TweenManager::Resolve(TweenId id) {
    const ManagerState& s = State();
    if (id.Index == 0 || id.Index >= s.Slots.size()) return nullptr;
    const Slot& slot = s.Slots[id.Index];
    return slot.Generation == id.Generation ? slot.Tween : nullptr;
}

void TweenManager::OnKilled(TweenCore* tween) {
    ManagerState& s = State();
    Slot& slot = s.Slots[tween->m_Id.Index];
    slot.Tween = nullptr;
    if (++slot.Generation == 0) slot.Generation = 1;
    s.FreeSlots.push_back(tween->m_Id.Index);
    s.Killed.push_back(tween);
    s.ActiveDirty = true;
    --s.AliveCount;
}

// A nested tween leaves Active but keeps its slot and stays in AliveCount.
void TweenManager::OnNested(TweenCore*) { State().ActiveDirty = true; }

void TweenManager::ReleaseKilled() {
    ManagerState& s = State();
    // Must come before the pooling below: ResetForPool clears m_Killed, and a released tween would
    // then stay in Active and be ticked.
    if (s.ActiveDirty) {
        std::erase_if(s.Active, [](const TweenCore* t) { return t->m_Killed || t->m_Parent; });
        s.ActiveDirty = false;
    }
    // Releasing clears captures, whose destructors run user code; take the list first.
    while (!s.Killed.empty()) {
        TweenCore* tween = s.Killed.back();
        s.Killed.pop_back();
        const std::uint32_t key = tween->m_PoolKey;
        tween->ResetForPool();
        // Pooled only after the reset, so code run by a capture's destructor cannot take a
        // half-cleared tween.
        s.Pools[key].push_back(tween);
    }
}

// The -1 turns the frame check off, so tweens started in the current frame advance too.
void TweenManager::Tick(float scaledDelta, float unscaledDelta) { Step(scaledDelta, unscaledDelta, -1); }

void TweenManager::Step(float scaledDelta, float unscaledDelta, std::int64_t startedFrameToHold) {
    ManagerState& s = State();
    if (s.InTick) return;  // a callback ticking the manager again would run tweens twice
    s.InTick = true;
    const float scaled = scaledDelta * s.TimeScale;
    const float unscaled = unscaledDelta * s.TimeScale;
    // Tweens created by callbacks during this tick wait for the next one.
    const std::size_t count = s.Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed up to a fixed count, since a callback may append and reallocate Active.
        TweenCore* tween = s.Active[i];
        if (tween->m_Killed || tween->m_Parent || !tween->m_Playing) continue;
        if (startedFrameToHold >= 0 && tween->m_StartFrame == startedFrameToHold) continue;
        // With a positive frame delta, a tween scale of zero or less gives a step that the tween's
        // Tick ignores.
        const float delta = (tween->m_Unscaled ? unscaled : scaled) * tween->m_TimeScale;
        try {
            tween->Tick(delta);
        } catch (...) {
            // A throwing getter or setter: its tween cannot go on, the others can.
            InvokeTweenCallback("TweenManager.Tick",
                                [failure = std::current_exception()] { std::rethrow_exception(failure); });
            tween->MarkKilled(true);
        }
    }
    ReleaseKilled();
    // Cleared after the release, so destructor code run there cannot start another step either.
    s.InTick = false;
}

void TweenManager::TickFrame() { Step(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime(), Time::GetFrameCount()); }

void TweenManager::InstallFrameHook() {
    // The check keeps a second call from adding the hook twice.
    if (!FrameHooks::Has(FrameStep::Tweens)) FrameHooks::Add(FrameStep::Tweens, &TweenManager::TickFrame, "tweens");
}

// Negative values and NaN become 0, which freezes the tweens, as a zero delta does nothing.
void TweenManager::SetTimeScale(float scale) { State().TimeScale = scale > 0.0f ? scale : 0.0f; }
float TweenManager::GetTimeScale() { return State().TimeScale; }

int TweenManager::KillAll(bool complete) {
    ManagerState& s = State();
    int killed = 0;
    const std::size_t count = s.Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = s.Active[i];
        // Nested tweens are skipped and not counted; Kill does nothing on them, as their sequence
        // drives them.
        if (tween->m_Killed || tween->m_Parent) continue;
        tween->Kill(complete);
        ++killed;
    }
    // Released at the end of the next tick, never here: this may run inside a callback of one of
    // the tweens just killed.
    return killed;
}

int TweenManager::KillByTarget(const Object* target, bool complete) {
    ManagerState& s = State();
    if (!target) return 0;
    int killed = 0;
    const std::size_t count = s.Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = s.Active[i];
        if (tween->m_Killed || tween->m_Parent || !tween->m_HasTarget) continue;
        if (tween->m_Target.Get() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::PlayingCount() {
    int playing = 0;
    for (const TweenCore* tween : State().Active) {
        if (!tween->m_Killed && !tween->m_Parent && tween->m_Playing) ++playing;
    }
    return playing;
}

int TweenManager::AliveCount() { return State().AliveCount; }

void TweenManager::SeedShakes(std::uint32_t seed) { State().ShakeState = seed ? seed : DefaultShakeSeed; }

std::uint32_t TweenManager::NextShakeRandom() {
    // xorshift32: tiny, fast, and the same on every standard library.
    std::uint32_t& x = State().ShakeState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// With the scene: the tweens' targets are going.
const StateReset TweenManager::s_Reset{ResetStage::Scene, &TweenManager::ResetState};

void TweenManager::ResetState() {
    ManagerState& s = State();
    if (s.InTick) return;
    // Goes through Slots rather than Active, as nested tweens have left Active but still hold a
    // slot. Silent kills keep the Kill callbacks from running during the reset.
    for (std::size_t i = 1; i < s.Slots.size(); ++i) {
        if (TweenCore* tween = s.Slots[i].Tween) tween->MarkKilled(true);
    }
    ReleaseKilled();
    // Storage and the pools stay, so later tweens reuse the objects.
    s.Active.clear();
    s.TimeScale = 1.0f;
    s.ShakeState = DefaultShakeSeed;
}

}  // namespace Engine
