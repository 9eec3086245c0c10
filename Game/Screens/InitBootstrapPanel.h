#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Transform;
}

// The start-up animation, mimicking the game's fire relay in an endless 3.2 s loop: the left
// phoenix climbs four steps of 55 units, an igniting phoenix dashes 130 units to the right
// meanwhile, and the right phoenix climbs on two steps; then a 1 s rest. Built when the
// component starts. Disabling kills it, and it is not rebuilt: a boot panel shown again stays
// still. A missing phoenix drops its part.
class InitBootstrapPanel final : public Engine::Behaviour {
public:
    static constexpr float c_MoveDuration = 0.15f;
    static constexpr float c_MoveDelay = 0.25f;

    Engine::Ref<Engine::Transform> LeftPhoenixTrans;
    Engine::Ref<Engine::Transform> IgnitePhoenixTrans;
    Engine::Ref<Engine::Transform> RightPhoenixTrans;

    void Start() override;
    void OnDisable() override;

    void CreateSequence();
    void StartBootstrap();

    const Engine::Sequence& GetSequence() const { return m_Sequence; }

private:
    // Climbs `steps` steps: each waits c_MoveDelay, then moves to the next local y.
    Engine::Sequence CreateClimb(Engine::Transform* phoenix, int firstStep, int steps);
    Engine::Sequence CreateLeftMove();
    Engine::Sequence CreateIgniteMove();
    Engine::Sequence CreateRightMove();

    Engine::Sequence m_Sequence;
};
