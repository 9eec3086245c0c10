/*
 * Small helpers that test their object before touching it, so a null argument has no effect. The
 * active and enabled setters compare the current flag first, the two layout group functions share
 * one template, and a layer change resolves the name to an index once before walking the subtree
 * with it.
 */
#include "BaseLib/Framework/Scene/SceneObjectEx.h"

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/Scene/PhysicsBodies.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/LayoutGroup.h"

namespace Vunel::BaseLib::Framework {

void SceneObjectEx::SetActiveEx(Engine::GameObject* gObject, bool active) {
    if (gObject && gObject->IsActiveSelf() != active) gObject->SetActive(active);
}

namespace {

// Group can be any component type with these three fields. Each call asks for a new component
// without looking for one already there.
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

namespace {

// Sets the parent before its children, depth first. gObj must not be null; ChangeLayer has tested
// the root.
void SetLayerRecursively(Engine::GameObject* gObj, int layer) {
    gObj->SetLayer(layer);
    Engine::Transform* trans = gObj->GetTransform();
    for (int i = 0; i < trans->GetChildCount(); ++i) SetLayerRecursively(trans->GetChild(i)->GetGameObject(), layer);
}

}  // namespace

void SceneObjectEx::ChangeLayer(Engine::GameObject* gObj, std::string_view layerMaskName, bool isRecursively) {
    if (!gObj || !Common::StringEx::IsValid(layerMaskName)) return;
    const int layer = Engine::Layers::NameToLayer(layerMaskName);
    // Tested before the walk, so a name without a layer leaves the subtree untouched rather than
    // partly changed.
    if (layer < 0 || layer >= Engine::Layers::c_Count) return;
    if (isRecursively) SetLayerRecursively(gObj, layer);
    else gObj->SetLayer(layer);
}

void BehaviourEx::SetEnableEx(Engine::Behaviour* behaviour, bool enable) {
    if (behaviour && behaviour->IsEnabled() != enable) behaviour->SetEnabled(enable);
}

void JointEx::Connect(FixedJoint2D* joint, Rigidbody2D* connectedBody) {
    // A null body leaves the present connection as it is, so this cannot detach a joint.
    if (joint && connectedBody) joint->ConnectedBody = connectedBody;
}

}  // namespace Vunel::BaseLib::Framework
