#include "BaseLib/Framework/Scene/SceneObjectEx.h"

#include "BaseLib/Framework/Scene/PhysicsBodies.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/LayoutGroup.h"

namespace Vunel::BaseLib::Framework {

void SceneObjectEx::SetActiveEx(Engine::GameObject* gObject, bool active) {
    if (gObject && gObject->IsActiveSelf() != active) gObject->SetActive(active);
}

namespace {

template <class Group>
Group* AddLayoutGroup(Engine::GameObject* target, bool childControl) {
    if (!target) return nullptr;
    Group* group = target->AddComponent<Group>();
    group->m_ChildAlignment = Engine::TextAnchor::MiddleCenter;
    group->m_ChildControlWidth = childControl;
    group->m_ChildControlHeight = childControl;
    return group;
}

}  // namespace

Engine::HorizontalLayoutGroup* SceneObjectEx::AddHorizontalLayoutGroup(Engine::GameObject* target, bool childControl) {
    return AddLayoutGroup<Engine::HorizontalLayoutGroup>(target, childControl);
}

Engine::VerticalLayoutGroup* SceneObjectEx::AddVerticalLayoutGroup(Engine::GameObject* target, bool childControl) {
    return AddLayoutGroup<Engine::VerticalLayoutGroup>(target, childControl);
}

void BehaviourEx::SetEnableEx(Engine::Behaviour* behaviour, bool enable) {
    if (behaviour && behaviour->IsEnabled() != enable) behaviour->SetEnabled(enable);
}

void JointEx::Connect(FixedJoint2D* joint, Rigidbody2D* connectedBody) {
    if (joint && connectedBody) joint->ConnectedBody = connectedBody;
}

}  // namespace Vunel::BaseLib::Framework
