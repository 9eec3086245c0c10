/*
 * Passes a behaviour's requests on to the systems that carry them out: enabling and delayed calls
 * go to SceneRuntime, routines to TaskScheduler. The behaviour itself keeps only flags, so timers
 * and running routines are looked up by its pointer.
 */
#include "Engine/Core/Behaviour.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/Task.h"

namespace Engine {

Behaviour::Behaviour() = default;

// The runtime knows behaviours by address, so it must drop this one before the memory goes.
Behaviour::~Behaviour() { SceneRuntime::ForgetBehaviour(this); }

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again notifies nobody.
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    SceneRuntime::OnEnabledChanged(this);
}

// True from OnEnable until OnDisable, so it is already true inside OnEnable and already false
// inside OnDisable.
bool Behaviour::IsActiveAndEnabled() const { return m_EnabledNow; }

void Behaviour::Schedule(Method method, float delay, float rate, bool repeating) {
    SceneRuntime::Schedule(this, method, delay, rate, repeating);
}
// A null method stands for every pending call of this behaviour.
void Behaviour::Cancel(Method method, bool all) { SceneRuntime::CancelInvoke(this, all ? nullptr : method); }
bool Behaviour::Pending(Method method, bool all) const {
    return SceneRuntime::IsInvoking(this, all ? nullptr : method);
}

Routine Behaviour::StartRoutine(Task<void> routine) {
    // An object already marked for destruction is refused as well.
    if (!GetGameObject()->IsActiveInHierarchy() || IsDestroyRequested()) {
        Debug::LogError("StartRoutine: '" + GetGameObject()->GetName() + "' is inactive; the routine does not start");
        return Routine{};
    }
    return TaskScheduler::StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(Routine routine) { TaskScheduler::StopRoutine(routine); }
void Behaviour::StopAllRoutines() { TaskScheduler::StopAllRoutines(this); }

}  // namespace Engine
