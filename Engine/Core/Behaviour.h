#pragma once

#include <type_traits>

#include "Engine/Core/Component.h"

namespace Engine {

template <class T>
class Task;
struct Routine;

// A component with lifecycle hooks, driven by the scene and the frame loop.
//
// Order of hooks (every call is caught and logged at the boundary, the loop goes on):
// - Awake once, when the object is first active in the hierarchy (at once when added to an
//   active object; after the whole build of a scene or prefab), then OnEnable if enabled.
// - OnEnable / OnDisable whenever it becomes active-and-enabled or stops being so.
// - Start once, at the start of the next frame, before its first Update.
// - Update / LateUpdate every frame while active-and-enabled and started. Only types that
//   override them are visited at all.
// - Destroy is deferred to the end of the frame: OnDisable, then OnDestroy (if it ever woke),
//   and only then do Refs to it test false. Between the request and the end of the frame it
//   gets no further Start, Update, LateUpdate or invocation.
// Per-frame hooks and the Awakes of a scene load run in execution order: an optional
// `static constexpr int ExecutionOrder = N;` in the class (default 0), then creation order.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    int GetExecutionOrder() const { return m_ExecutionOrder; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Delayed invocation of a member function, on scaled time, identified by the function.
    // A delay of 0 runs on a later frame; nothing fires while the time scale is 0 (time does
    // not move). A repeating call fires at most once per frame, every rate seconds after the
    // first (rate must be > 0). Disabling or destroying the behaviour cancels them all.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        Schedule(AsMethod(method), delay, 0.0f, false);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        Schedule(AsMethod(method), delay, rate, true);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) { Cancel(AsMethod(method), false); }
    void CancelInvoke() { Cancel(nullptr, true); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const { return Pending(AsMethod(method), false); }
    bool IsInvoking() const { return Pending(nullptr, true); }

    // Routines: tasks owned by this behaviour. StartRoutine runs the first segment at once;
    // a routine stops when the behaviour is disabled, deactivated or destroyed. Starting one on
    // an object inactive in the hierarchy is refused (logged) and returns an empty Routine.
    // Include "Engine/Core/Task.h" to write them.
    Routine StartRoutine(Task<void> routine);
    void StopRoutine(Routine routine);
    void StopAllRoutines();

    using Method = void (Behaviour::*)();

protected:
    Behaviour();

private:
    friend class SceneRuntime;
    friend class GameObject;

    template <class T>
    static Method AsMethod(void (T::*method)()) {
        static_assert(std::is_base_of_v<Behaviour, T>, "invoke a member of a Behaviour");
        return static_cast<Method>(method);
    }
    void Schedule(Method method, float delay, float rate, bool repeating);
    void Cancel(Method method, bool all);
    bool Pending(Method method, bool all) const;

    int m_ExecutionOrder = 0;
    bool m_Enabled = true;
    bool m_HasUpdate = false;
    bool m_HasLateUpdate = false;
    bool m_Awoken = false;
    bool m_EnabledNow = false;  // OnEnable ran without a matching OnDisable yet
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_InUpdateList = false;
    bool m_InLateUpdateList = false;
};

}  // namespace Engine
