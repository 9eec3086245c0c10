#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace Engine {

class Object;
template <class T>
class Ref;
template <class T>
class Task;

namespace Detail {
struct TaskPromiseBase;
}

// A running top-level task: a routine, or a task started with Tasks::Run. It can be awaited
// (resumes when the task ends, however it ends), queried and stopped. Copyable; stale handles are
// harmless (ids are never reused).
struct Routine {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool IsRunning() const;
    friend bool operator==(const Routine&, const Routine&) = default;
};

// Runs tasks on the frame loop. Frame-loop thread only, except where said.
//
// Frame steps (CORE's frame loop): ResumeNextFrame then ResumeDelays at step 6, ResumeEndOfFrame
// at step 10. A wait registered in frame N is never resumed before frame N+1 (next frame and
// delays) or before the next end-of-frame step, so a task that waits again in the step that
// resumed it waits for the next frame. Delays count scaled (or unscaled) Time; at time scale 0 a
// scaled delay never ends.
//
// Owners: a task started with an owner is killed (its coroutine frames destroyed, never resumed)
// when OnOwnerDestroyed(owner) is called or its owner Ref is found dead; routines are also
// stopped by OnOwnerDisabled. A task stopped while it runs on the thread pool finishes that pool
// segment and is destroyed when it would come back to the frame loop. A task stopped by its own
// code (StopRoutine on itself) runs on to its next co_await and ends there.
//
// Failures: a top-level task whose body throws is reported to the log as type Exception; a
// stopped task reports nothing.
class TaskScheduler {
public:
    // Starts a routine owned by owner (may be null) and runs it up to its first suspension now.
    static Routine StartRoutine(Object* owner, Task<void> routine);
    static void StopRoutine(Routine routine);
    static void StopAllRoutines(Object* owner);

    // CORE calls these for every behaviour that is deactivated/disabled, and for every object
    // destroyed (cheap when the object owns nothing).
    static void OnOwnerDisabled(Object* owner);
    static void OnOwnerDestroyed(Object* owner);

    static void ResumeNextFrame();
    static void ResumeDelays();
    static void ResumeEndOfFrame();

    static bool IsRunning(Routine routine);
    static std::size_t RunningCount();
};

namespace Detail {

struct UntilWait;

// The hooks Task's awaitables call. rootId names the top-level task whose chain is suspending.
// A dead owner (hasOwner with a Ref that tests false) means the task is destroyed unrun.
Routine StartRoot(std::coroutine_handle<> root, TaskPromiseBase* promise, const Ref<Object>& owner, bool hasOwner,
                  bool isRoutine);
void OnRootFinished(std::uint64_t rootId) noexcept;  // any thread
void WaitNextFrame(std::uint64_t rootId, std::coroutine_handle<> leaf);
void WaitEndOfFrame(std::uint64_t rootId, std::coroutine_handle<> leaf);
void WaitDelay(std::uint64_t rootId, std::coroutine_handle<> leaf, float seconds, bool scaled);
void WaitUntil(std::uint64_t rootId, std::coroutine_handle<> leaf, UntilWait* wait);
void WaitRoutine(std::uint64_t rootId, std::coroutine_handle<> leaf, Routine target);
void GoToPool(std::uint64_t rootId, std::coroutine_handle<> leaf);
void GoToMainThread(std::uint64_t rootId, std::coroutine_handle<> leaf);  // from a pool thread

}  // namespace Detail
}  // namespace Engine
