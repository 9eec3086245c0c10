/*
 * Connects the virtual camera on its object to a reset companion at start and forwards later reset
 * requests to it.
 */
#include "BaseLib/Framework/Scene/CameraRigHub.h"

#include "Engine/Render/VirtualCamera.h"

namespace Vunel::BaseLib::Framework {

void CameraRigHub::Start() {
    m_VirtualCamera = GetComponent<Engine::VirtualCamera>();
    if (!m_VirtualCamera || !NeedResetPositionExtension) return;
    CameraRigResetPosition* reset = GetComponent<CameraRigResetPosition>();
    if (!reset) reset = GetGameObject()->AddComponent<CameraRigResetPosition>();
    m_CameraRigResetPosition = reset;
    // The camera goes first, because InitFollow reads the follow target from the camera stored
    // here.
    reset->InitVirtualCamera(m_VirtualCamera.Get());
    reset->InitFollow();
}

void CameraRigHub::ResetPos() {
    if (CameraRigResetPosition* reset = m_CameraRigResetPosition.Get()) reset->ResetPos();
}

}  // namespace Vunel::BaseLib::Framework
