#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// Records a virtual camera's start pose and its follow target's start position, and puts both
// back on request without the follow dragging the camera there: the camera stops steering (no
// target, disabled) while the poses jump, and follows again 0.2 s of game time later.
class CameraRigResetPosition : public Engine::Behaviour {
public:
    static constexpr float c_RestoreFollowDelay = 0.2f;

    // Stores the camera and records its pose and its current follow target.
    void Init(Engine::VirtualCamera* virtualCamera);
    void InitVirtualCamera(Engine::VirtualCamera* virtualCamera);
    // Records the camera's follow target and its world position; nothing without a target.
    void InitFollow();

    // Nothing without the camera or a recorded target.
    void ResetPos();
    // The delayed half of ResetPos: follow the recorded target again and steer.
    void RestoreFollow();

private:
    Engine::Ref<Engine::VirtualCamera> m_VirtualCamera;
    Engine::Vector3 m_InitPos;
    Engine::Quaternion m_InitRotation;
    Engine::Ref<Engine::Transform> m_FollowTrans;
    Engine::Vector3 m_InitFollowPos;
};

}  // namespace Vunel::BaseLib::Framework
