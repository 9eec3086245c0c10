#pragma once

#include <cstdint>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/Scene/Background.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class MeshRenderer;
class StateReset;
class Transform;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// A background quad whose texture follows a transform (by default the main camera's) while the
// game is Playing, so the picture looks fixed to the world: one texture repeat per view height.
// Every Ready puts the texture offset back to (0, 0). The followed transform and its last
// position belong to the class: the scene holds one such background.
class AutoFollowBackground : public Background,
                             public Common::IObserver<GameStateInfo>,
                             public Common::ISubscriber {
public:
    enum class BackgroundFollowDirection : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    // Set in the scene.
    BackgroundFollowDirection Dir = BackgroundFollowDirection::Down;
    int SameDir = -1;
    float Speed = 1.0f;
    bool IsCheck = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnNext(GameStateInfo* value) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    static Engine::Transform* GetFollowTrans() { return s_FollowTrans.Get(); }
    // Also records the transform's position as the last one.
    static void SetFollowTrans(Engine::Transform* followTrans);

    // (0, 0) without a material.
    Engine::Vector2 GetOffset() const;
    bool IsFollowing() const { return m_CanFollow; }

protected:
    void InitComponents() override;

private:
    // Nothing followed, no last position.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static inline Engine::Vector3 s_LastPos;
    static inline Engine::Ref<Engine::Transform> s_FollowTrans;

    Engine::Ref<Engine::MeshRenderer> m_Material;
    float m_OffsetRatio = 1.0f;
    bool m_CanFollow = false;
};

}  // namespace Vunel::BaseLib::Framework
