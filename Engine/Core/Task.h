#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/ThreadPool.h"

namespace Engine {

// Task<T>: a C++20 coroutine resumed on the frame loop.
//
//   Task<int> CountDown(Ref<Label> label, int from) {
//       for (int i = from; i > 0; --i) { label->SetText(i); co_await Tasks::Delay(1.0f); }
//       co_return from;
//   }
//
// - Lazy: a task runs when it is awaited (co_await task) or started with Tasks::Run or
//   TaskScheduler::StartRoutine, each of which runs it synchronously to its first suspension.
//   A task that is neither is destroyed unrun ([[nodiscard]] catches the mistake).
// - co_await of a task gives its value, or rethrows its failure in the awaiter.
// - Awaitables (only inside a Task): Tasks::NextFrame, EndOfFrame, Delay(scaled seconds),
//   DelayUnscaled, WaitUntil(predicate, checked once per frame at step 6), SwitchToThreadPool,
//   SwitchToMainThread (back onto the frame loop at the next MainThread::Drain), and a Routine.
// - Rules, because a suspended frame outlives the call that made it:
//   * no coroutine lambdas with captures (the captures die with the lambda object);
//   * no coroutine parameters by reference or by string_view/span; pass values or Refs;
//   * hold scene objects as Ref across a co_await, and test them after it.
// - The owner of a top-level task is its Tasks::Run argument, else SetOwner's. A child task's
//   owner is not consulted: the chain lives and dies with its top-level task.
template <class T = void>
class [[nodiscard]] Task;

namespace Detail {

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;  // the awaiting coroutine; null for a top-level task
    std::exception_ptr error;
    std::uint64_t rootId = 0;
    Ref<Object> owner;
    bool hasOwner = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            TaskPromiseBase& p = self.promise();
            if (p.continuation) return p.continuation;
            OnRootFinished(p.rootId);
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() const noexcept {}
};

template <class P>
std::uint64_t RootOf(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<TaskPromiseBase, P>, "Tasks awaitables can only be awaited inside a Task");
    return h.promise().rootId;
}

struct UntilWait {
    std::function<bool()> predicate;
    std::exception_ptr error;
};

}  // namespace Detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_Handle(h) {}
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    bool IsDone() const { return m_Handle && m_Handle.done(); }
    // Owner used when this task is started with Tasks::Run without an owner.
    Task& SetOwner(Object* owner) {
        if (m_Handle) {
            m_Handle.promise().owner = owner;
            m_Handle.promise().hasOwner = owner != nullptr;
        }
        return *this;
    }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().rootId = Detail::RootOf(parent);
            return child;
        }
        T await_resume() {
            if (!child) throw std::logic_error("awaiting an empty Task");
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{m_Handle}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{m_Handle}; }

    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    void Destroy() {
        if (m_Handle) std::exchange(m_Handle, {}).destroy();
    }
    Handle m_Handle;
};

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() { return Task<T>(Task<T>::Handle::from_promise(*this)); }
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}
}  // namespace Detail

struct RoutineAwaiter {
    Routine target;
    bool await_ready() const { return !target.IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::WaitRoutine(Detail::RootOf(h), h, target); }
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(Routine routine) { return RoutineAwaiter{routine}; }

namespace Tasks {

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::WaitNextFrame(Detail::RootOf(h), h); }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::WaitEndOfFrame(Detail::RootOf(h), h); }
    void await_resume() const noexcept {}
};

struct DelayAwaiter {
    float seconds;
    bool scaled;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::WaitDelay(Detail::RootOf(h), h, seconds, scaled); }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    Detail::UntilWait wait;
    bool await_ready() { return !wait.predicate || wait.predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::WaitUntil(Detail::RootOf(h), h, &wait); }
    void await_resume() const {
        if (wait.error) std::rethrow_exception(wait.error);
    }
};

struct ThreadPoolAwaiter {
    bool await_ready() const noexcept { return ThreadPool::IsWorkerThread(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::GoToPool(Detail::RootOf(h), h); }
    void await_resume() const noexcept {}
};

struct MainThreadAwaiter {
    bool await_ready() const noexcept { return MainThread::IsMainThread(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Detail::GoToMainThread(Detail::RootOf(h), h); }
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
// Resumes on the first frame at least `seconds` of scaled time later (never in the same frame).
inline DelayAwaiter Delay(float seconds) { return {seconds, true}; }
inline DelayAwaiter DelayUnscaled(float seconds) { return {seconds, false}; }
// Continues at once when the predicate already holds; otherwise checks it once per frame. A
// throwing predicate fails the awaiting task.
inline UntilAwaiter WaitUntil(std::function<bool()> predicate) { return {{std::move(predicate), nullptr}}; }
inline ThreadPoolAwaiter SwitchToThreadPool() { return {}; }
inline MainThreadAwaiter SwitchToMainThread() { return {}; }

// Fire and forget: starts the task now (to its first suspension) and lets the scheduler own it.
// Its failure goes to the log. Killed when owner (or the task's SetOwner) is destroyed.
template <class T>
Routine Run(Task<T> task, Object* owner = nullptr) {
    auto handle = task.Release();
    if (!handle) return {};
    auto& promise = handle.promise();
    if (owner) return Detail::StartRoot(handle, &promise, Ref<Object>(owner), true, false);
    return Detail::StartRoot(handle, &promise, promise.owner, promise.hasOwner, false);
}

}  // namespace Tasks
}  // namespace Engine
