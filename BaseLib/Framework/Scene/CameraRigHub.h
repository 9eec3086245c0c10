#pragma once

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "BaseLib/Framework/Scene/CameraRigResetPosition.h"

namespace Engine {
class VirtualCamera;
}

namespace Vunel::BaseLib::Framework {

// The camera rig's scene singleton, on the object that carries the virtual camera. When it
// starts it records the rig's start poses (through its reset companion, found or added);
// ResetPos puts the rig back there between levels.
class CameraRigHub : public SingletonComponent<CameraRigHub> {
public:
    bool NeedResetPositionExtension = true;

    void Awake() override { SingletonComponent::Awake(); }
    void Start() override;

    // Nothing without the companion.
    void ResetPos();

    CameraRigResetPosition* GetResetPosition() const { return m_CameraRigResetPosition.Get(); }

private:
    Engine::Ref<Engine::VirtualCamera> m_VirtualCamera;
    Engine::Ref<CameraRigResetPosition> m_CameraRigResetPosition;
};

}  // namespace Vunel::BaseLib::Framework
