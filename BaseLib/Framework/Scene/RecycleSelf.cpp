/*
 * Schedules the removal of its object on enable and withdraws it on disable.
 */
#include "BaseLib/Framework/Scene/RecycleSelf.h"

#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

void RecycleSelf::OnEnable() {
    if (m_Duration > 0.0f) Invoke(&RecycleSelf::Recycle, m_Duration);
}

void RecycleSelf::OnDisable() {
    // Cleared so that enabling again without a new duration schedules nothing.
    m_Duration = 0.0f;
    CancelInvoke(&RecycleSelf::Recycle);
}

void RecycleSelf::SetDuration(float duration) {
    m_Duration = duration;
    // The duration is stored first because OnEnable reads it.
    if (!IsEnabled()) SetEnabled(true);
}

void RecycleSelf::Recycle() {
    Engine::GameObject* go = GetGameObject();
    if (!go || go->IsDestroyRequested()) return;
    if (IsDestory) Engine::Object::Destroy(go);
    else go->SetActive(false);
}

}  // namespace Vunel::BaseLib::Framework
