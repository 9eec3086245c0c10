#include "BaseLib/Framework/Scene/SceneObjectEx.h"

#include "BaseLib/Framework/Scene/PhysicsBodies.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

void SceneObjectEx::SetActiveEx(Engine::GameObject* gObject, bool active) {
    if (gObject && gObject->IsActiveSelf() != active) gObject->SetActive(active);
}

void BehaviourEx::SetEnableEx(Engine::Behaviour* behaviour, bool enable) {
    if (behaviour && behaviour->IsEnabled() != enable) behaviour->SetEnabled(enable);
}

void JointEx::Connect(FixedJoint2D* joint, Rigidbody2D* connectedBody) {
    if (joint && connectedBody) joint->ConnectedBody = connectedBody;
}

}  // namespace Vunel::BaseLib::Framework
