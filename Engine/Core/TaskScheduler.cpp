#include "Engine/Core/TaskScheduler.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

constexpr std::int64_t kAnyFrame = INT64_MIN;

struct Waiter {
    std::uint64_t rootId;
    std::coroutine_handle<> leaf;
};

struct RootState {
    std::uint64_t id = 0;
    std::coroutine_handle<> handle;
    Detail::TaskPromiseBase* promise = nullptr;
    Ref<Object> owner;
    bool hasOwner = false;
    std::int64_t ownerId = 0;
    bool isRoutine = false;
    std::string site;
    bool running = false;   // inside a resume on the frame loop
    bool finished = false;  // reached its final suspension
    bool killed = false;
    bool onPool = false;    // a pool segment is in flight: the frame must not be touched here
    std::shared_ptr<std::atomic<bool>> killedFlag = std::make_shared<std::atomic<bool>>(false);
    std::vector<Waiter> waiters;  // tasks awaiting this one
};

struct FrameWait {
    std::uint64_t rootId;
    std::coroutine_handle<> leaf;
    std::int64_t frame;
};

struct DelayWait {
    std::uint64_t rootId;
    std::coroutine_handle<> leaf;
    std::int64_t frame;
    double due;
    bool scaled;
};

struct UntilEntry {
    std::uint64_t rootId;
    std::coroutine_handle<> leaf;
    Detail::UntilWait* wait;
};

struct SchedulerState {
    std::unordered_map<std::uint64_t, std::unique_ptr<RootState>> roots;
    std::unordered_map<std::int64_t, std::vector<std::uint64_t>> byOwner;
    std::vector<FrameWait> nextFrame;
    std::vector<FrameWait> endOfFrame;
    std::vector<DelayWait> delays;
    std::vector<UntilEntry> until;
    std::uint64_t nextId = 1;
};

// Never destroyed: suspended frames may hold objects whose destructors outlive static teardown.
SchedulerState& S() {
    static SchedulerState* state = new SchedulerState;
    return *state;
}

RootState* Find(std::uint64_t id) {
    auto it = S().roots.find(id);
    return it == S().roots.end() ? nullptr : it->second.get();
}

std::unique_ptr<RootState> Take(RootState* r) {
    SchedulerState& s = S();
    auto it = s.roots.find(r->id);
    std::unique_ptr<RootState> owned = std::move(it->second);
    s.roots.erase(it);
    if (owned->hasOwner) {
        auto byOwner = s.byOwner.find(owned->ownerId);
        if (byOwner != s.byOwner.end()) {
            std::erase(byOwner->second, owned->id);
            if (byOwner->second.empty()) s.byOwner.erase(byOwner);
        }
    }
    return owned;
}

// Every task destroyed without resuming it, every wait forgotten; pool segments in flight have
// finished by then. With the scene the tasks drive, and before the posted actions and the log
// are emptied, which destroying a frame may still add to.
void ResetScheduler() {
    SchedulerState& s = S();
    s.nextFrame.clear();
    s.endOfFrame.clear();
    s.delays.clear();
    s.until.clear();
    while (!s.roots.empty()) {
        std::unique_ptr<RootState> owned = Take(s.roots.begin()->second.get());
        owned->killedFlag->store(true);
        owned->handle.destroy();  // may start or stop tasks from destructors; the loop copes
    }
    s.nextFrame.clear();
    s.byOwner.clear();
}
const StateReset c_Reset{ResetStage::Scene, &ResetScheduler};

void ResumeLeaf(std::uint64_t rootId, std::coroutine_handle<> leaf);

// Removes the task and destroys its frames without resuming it. Waiters resume at the next
// step 6, not here: the kill may be one of several the caller is making (a whole owner's tasks).
void Destroy(RootState* r) {
    std::unique_ptr<RootState> owned = Take(r);
    owned->killedFlag->store(true);
    for (const Waiter& w : owned->waiters) S().nextFrame.push_back({w.rootId, w.leaf, kAnyFrame});
    owned->handle.destroy();
}

void Finish(RootState* r) {
    std::unique_ptr<RootState> owned = Take(r);
    std::exception_ptr error = owned->promise->error;
    owned->handle.destroy();
    if (error) Debug::LogException(error, owned->site);
    for (const Waiter& w : owned->waiters) ResumeLeaf(w.rootId, w.leaf);
}

void Kill(RootState* r) {
    r->killed = true;
    r->killedFlag->store(true);
    if (!r->running && !r->onPool) Destroy(r);
}

bool OwnerAlive(const RootState* r) { return !r->hasOwner || static_cast<bool>(r->owner); }

// Every frame-loop resume of a task goes through here, so that completion and kills are handled
// after the chain has suspended, never under its feet.
void ResumeLeaf(std::uint64_t rootId, std::coroutine_handle<> leaf) {
    RootState* r = Find(rootId);
    if (!r) return;  // gone: its frames (this leaf included) were destroyed with it
    if (r->killed || !OwnerAlive(r)) {
        Kill(r);
        return;
    }
    const bool nested = r->running;
    r->running = true;
    leaf.resume();
    r->running = nested;
    if (nested || r->onPool) return;
    if (r->killed) Destroy(r);
    else if (r->finished) Finish(r);
}

// Work a pool segment asked for, now on the frame loop. False when the task was stopped meanwhile.
bool BackFromPool(std::uint64_t rootId) {
    RootState* r = Find(rootId);
    if (!r) return false;
    r->onPool = false;
    if (r->killed || !OwnerAlive(r)) {
        Kill(r);
        return false;
    }
    return true;
}

// Registration from a pool thread is marshalled to the frame loop, which owns every list.
template <class F>
void OnFrameLoop(std::uint64_t rootId, F register_) {
    if (MainThread::IsMainThread()) {
        register_();
        return;
    }
    MainThread::Post([rootId, register_] {
        if (BackFromPool(rootId)) register_();
    });
}

std::string SiteFor(bool isRoutine, const Ref<Object>& owner) {
    std::string site = isRoutine ? "Routine" : "Task";
    if (Object* o = owner.Get()) site.append(" of '").append(o->GetName()).append("'");
    return site;
}

std::vector<std::uint64_t> OwnedBy(Object* owner) {
    if (!owner) return {};
    auto it = S().byOwner.find(owner->GetInstanceID());
    return it == S().byOwner.end() ? std::vector<std::uint64_t>{} : it->second;
}

}  // namespace

Routine Detail::StartRoot(std::coroutine_handle<> root, TaskPromiseBase* promise, const Ref<Object>& owner,
                          bool hasOwner, bool isRoutine) {
    if (!MainThread::IsMainThread()) {
        Debug::LogError("tasks and routines can only be started on the frame-loop thread");
        root.destroy();
        return {};
    }
    if (hasOwner && !owner) {
        root.destroy();
        return {};
    }
    SchedulerState& s = S();
    auto state = std::make_unique<RootState>();
    RootState* r = state.get();
    r->id = s.nextId++;
    r->handle = root;
    r->promise = promise;
    r->owner = owner;
    r->hasOwner = hasOwner;
    r->isRoutine = isRoutine;
    r->site = SiteFor(isRoutine, owner);
    promise->rootId = r->id;
    if (hasOwner) {
        r->ownerId = owner->GetInstanceID();
        s.byOwner[r->ownerId].push_back(r->id);
    }
    s.roots.emplace(r->id, std::move(state));
    const Routine handle{r->id};
    ResumeLeaf(handle.Id, root);
    return handle;
}

void Detail::OnRootFinished(std::uint64_t rootId) noexcept {
    if (MainThread::IsMainThread()) {
        if (RootState* r = Find(rootId)) r->finished = true;  // ResumeLeaf finishes it on return
        return;
    }
    try {
        MainThread::Post([rootId] {
            RootState* r = Find(rootId);
            if (!r) return;
            r->onPool = false;
            r->finished = true;
            if (r->killed) Destroy(r);
            else Finish(r);
        });
    } catch (...) {
        // Out of memory: the frame stays suspended and is reclaimed by Reset.
    }
}

void Detail::WaitNextFrame(std::uint64_t rootId, std::coroutine_handle<> leaf) {
    OnFrameLoop(rootId, [=] { S().nextFrame.push_back({rootId, leaf, Time::GetFrameCount()}); });
}

void Detail::WaitEndOfFrame(std::uint64_t rootId, std::coroutine_handle<> leaf) {
    OnFrameLoop(rootId, [=] { S().endOfFrame.push_back({rootId, leaf, Time::GetFrameCount()}); });
}

void Detail::WaitDelay(std::uint64_t rootId, std::coroutine_handle<> leaf, float seconds, bool scaled) {
    const double wait = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;  // NaN and negatives: 0
    OnFrameLoop(rootId, [=] {
        const double now = scaled ? Time::GetTimeAsDouble() : Time::GetUnscaledTimeAsDouble();
        S().delays.push_back({rootId, leaf, Time::GetFrameCount(), now + wait, scaled});
    });
}

void Detail::WaitUntil(std::uint64_t rootId, std::coroutine_handle<> leaf, UntilWait* wait) {
    OnFrameLoop(rootId, [=] { S().until.push_back({rootId, leaf, wait}); });
}

void Detail::WaitRoutine(std::uint64_t rootId, std::coroutine_handle<> leaf, Routine target) {
    OnFrameLoop(rootId, [=] {
        if (RootState* t = Find(target.Id)) t->waiters.push_back({rootId, leaf});
        else S().nextFrame.push_back({rootId, leaf, kAnyFrame});  // ended while we hopped back
    });
}

void Detail::GoToPool(std::uint64_t rootId, std::coroutine_handle<> leaf) {
    RootState* r = Find(rootId);
    if (!r || r->killed) return;  // ResumeLeaf destroys it once this suspension completes
    r->onPool = true;
    ThreadPool::Run([rootId, leaf, killed = r->killedFlag] {
        if (!killed->load()) {
            leaf.resume();
            return;
        }
        MainThread::Post([rootId] {
            if (RootState* dead = Find(rootId)) {
                dead->onPool = false;
                Destroy(dead);
            }
        });
    });
}

void Detail::GoToMainThread(std::uint64_t rootId, std::coroutine_handle<> leaf) {
    MainThread::Post([rootId, leaf] {
        if (BackFromPool(rootId)) ResumeLeaf(rootId, leaf);
    });
}

Routine TaskScheduler::StartRoutine(Object* owner, Task<void> routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    return Detail::StartRoot(handle, &handle.promise(), Ref<Object>(owner), owner != nullptr, true);
}

void TaskScheduler::StopRoutine(Routine routine) {
    if (RootState* r = Find(routine.Id)) Kill(r);
}

void TaskScheduler::StopAllRoutines(Object* owner) {
    for (std::uint64_t id : OwnedBy(owner)) {
        RootState* r = Find(id);
        if (r && r->isRoutine) Kill(r);
    }
}

void TaskScheduler::OnOwnerDisabled(Object* owner) { StopAllRoutines(owner); }

void TaskScheduler::OnOwnerDestroyed(Object* owner) {
    for (std::uint64_t id : OwnedBy(owner))
        if (RootState* r = Find(id)) Kill(r);
}

void TaskScheduler::ResumeNextFrame() {
    SchedulerState& s = S();
    const std::int64_t frame = Time::GetFrameCount();

    std::vector<FrameWait> batch;
    batch.swap(s.nextFrame);
    for (const FrameWait& w : batch) {
        if (w.frame < frame) ResumeLeaf(w.rootId, w.leaf);
        else s.nextFrame.push_back(w);
    }

    std::vector<UntilEntry> untilBatch;
    untilBatch.swap(s.until);
    for (const UntilEntry& w : untilBatch) {
        RootState* r = Find(w.rootId);
        if (!r) continue;
        if (r->killed || !OwnerAlive(r)) {  // its predicate may read the dead owner
            Kill(r);
            continue;
        }
        bool ready = false;
        try {
            ready = w.wait->predicate();
        } catch (...) {
            w.wait->error = std::current_exception();
            ready = true;
        }
        if (ready) ResumeLeaf(w.rootId, w.leaf);
        else s.until.push_back(w);
    }
}

void TaskScheduler::ResumeDelays() {
    SchedulerState& s = S();
    const std::int64_t frame = Time::GetFrameCount();
    const double scaledNow = Time::GetTimeAsDouble();
    const double unscaledNow = Time::GetUnscaledTimeAsDouble();
    std::vector<DelayWait> batch;
    batch.swap(s.delays);
    for (const DelayWait& w : batch) {
        if (!Find(w.rootId)) continue;
        const bool due = w.frame < frame && (w.scaled ? scaledNow : unscaledNow) >= w.due;
        if (due) ResumeLeaf(w.rootId, w.leaf);
        else s.delays.push_back(w);
    }
}

void TaskScheduler::ResumeEndOfFrame() {
    std::vector<FrameWait> batch;
    batch.swap(S().endOfFrame);
    for (const FrameWait& w : batch) ResumeLeaf(w.rootId, w.leaf);
}

bool TaskScheduler::IsRunning(Routine routine) {
    const RootState* r = Find(routine.Id);
    return r && !r->killed;
}

bool Routine::IsRunning() const { return TaskScheduler::IsRunning(*this); }

std::size_t TaskScheduler::RunningCount() { return S().roots.size(); }

}  // namespace Engine
