#pragma once

// SEAM: a stand-in for the camera rig until the scene toolkit's rig lands. It sits on the main
// camera, follows the target's height every late update (the target already eases, so no
// damping), and ResetPos puts the camera and the target back where they were when the rig woke.

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Vunel::Game {

class CameraRigHub final : public BaseLib::Framework::SingletonComponent<CameraRigHub> {
public:
    Engine::Ref<Engine::Transform> Target;

    void Awake() override {
        SingletonComponent::Awake();
        m_CameraPos = GetTransform()->GetPosition();
        if (auto* target = Target.Get()) m_TargetPos = target->GetPosition();
    }
    void LateUpdate() override {
        auto* target = Target.Get();
        if (!target) return;
        Engine::Vector3 pos = GetTransform()->GetPosition();
        pos.y = target->GetPosition().y;
        GetTransform()->SetPosition(pos);
    }
    void ResetPos() {
        GetTransform()->SetPosition(m_CameraPos);
        if (auto* target = Target.Get()) target->SetPosition(m_TargetPos);
    }

private:
    Engine::Vector3 m_CameraPos;
    Engine::Vector3 m_TargetPos;
};

}  // namespace Vunel::Game
