/*
 * Times the end of a particle effect and carries it out. Awake has to fill m_Particles before
 * StartInvoke runs, because the delay comes from the first entry.
 */
#include "BaseLib/Framework/Presentation/VFXAutoDestruct.h"

#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

void VFXAutoDestruct::Awake() {
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true))
        m_Particles.emplace_back(system);
}

void VFXAutoDestruct::OnEnable() { StartInvoke(); }

void VFXAutoDestruct::StartInvoke() {
    // Without a live first system nothing is scheduled, and the object stays active until
    // something else ends it.
    if (m_Particles.empty() || !m_Particles.front()) return;
    m_Inverval = m_Particles.front()->Duration;
    Invoke(&VFXAutoDestruct::Stop, m_Inverval);
}

void VFXAutoDestruct::Stop() {
    if (!OnlyDeactivate) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    // Deactivation comes before the event, so a listener finds the object already inactive and can
    // activate it again. CancelDestruct raises no event.
    SceneObjectEx::SetActiveEx(GetGameObject(), false);
    Disabled.Raise();
}

// Disabling also cancels the scheduled Stop (the engine drops a disabled behaviour's invocations).
void VFXAutoDestruct::OnDisable() {
    if (!OnlyDeactivate) return;
    for (const auto& system : m_Particles)
        if (Engine::ParticleSystem* live = system.Get()) live->Stop();
}

void VFXAutoDestruct::CancelDestruct() {
    CancelInvoke(&VFXAutoDestruct::Stop);
    SceneObjectEx::SetActiveEx(GetGameObject(), false);
}

}  // namespace Vunel::BaseLib::Framework
