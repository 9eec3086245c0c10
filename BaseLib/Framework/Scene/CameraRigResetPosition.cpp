/*
 * Resets a camera rig in two steps, using poses recorded beforehand. ResetPos detaches and
 * disables the camera, moves it and its target back, and schedules RestoreFollow. Both steps work
 * from the stored camera and target, so InitVirtualCamera and then InitFollow must have run.
 */
#include "BaseLib/Framework/Scene/CameraRigResetPosition.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/VirtualCamera.h"

namespace Vunel::BaseLib::Framework {

void CameraRigResetPosition::Init(Engine::VirtualCamera* virtualCamera) {
    InitVirtualCamera(virtualCamera);
    InitFollow();
}

void CameraRigResetPosition::InitVirtualCamera(Engine::VirtualCamera* virtualCamera) {
    m_VirtualCamera = virtualCamera;
    if (!virtualCamera) return;
    m_InitPos = virtualCamera->GetTransform()->GetPosition();
    m_InitRotation = virtualCamera->GetTransform()->GetRotation();
}

void CameraRigResetPosition::InitFollow() {
    Engine::VirtualCamera* camera = m_VirtualCamera.Get();
    Engine::Transform* target = camera ? camera->GetFollow() : nullptr;
    if (!target) return;
    // Kept here because ResetPos clears the camera's own follow, leaving RestoreFollow this record
    // to reattach from.
    m_FollowTrans = target;
    m_InitFollowPos = target->GetPosition();
}

void CameraRigResetPosition::ResetPos() {
    Engine::VirtualCamera* camera = m_VirtualCamera.Get();
    Engine::Transform* target = m_FollowTrans.Get();
    if (!camera || !target) return;
    // Detached and disabled before the moves, so the camera does not chase the target while both
    // jump.
    camera->SetFollow(nullptr);
    camera->SetEnabled(false);
    camera->GetTransform()->SetPosition(m_InitPos);
    camera->GetTransform()->SetRotation(m_InitRotation);
    target->SetPosition(m_InitFollowPos);
    // A reset inside the delay restarts it rather than stacking a second restore.
    CancelInvoke(&CameraRigResetPosition::RestoreFollow);
    Invoke(&CameraRigResetPosition::RestoreFollow, c_RestoreFollowDelay);
}

void CameraRigResetPosition::RestoreFollow() {
    Engine::VirtualCamera* camera = m_VirtualCamera.Get();
    Engine::Transform* target = m_FollowTrans.Get();
    // Tested again because time has passed since ResetPos made the same check.
    if (!camera || !target) return;
    camera->SetFollow(target);
    camera->SetEnabled(true);
}

}  // namespace Vunel::BaseLib::Framework
