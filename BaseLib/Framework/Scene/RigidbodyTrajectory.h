#pragma once

#include <optional>
#include <vector>

#include "BaseLib/Framework/Scene/PhysicsBodies.h"

namespace Vunel::BaseLib::Framework {

// Predicts the world positions a body will pass, stepping the fixed physics integration
// (velocity, gravity, linear drag) ahead of time. timeBetweenStep counts fixed physics steps
// between two predicted points (rounded up), not seconds. addedForce is applied for one fixed
// step at the start; transformVelocity is added to the body's own velocity.
// Empty (no result) for a missing body, stepCount <= 0, timeBetweenStep <= 0 or mass <= 0;
// 2D bodies must also be dynamic.
class RigidbodyTrajectory {
public:
    using Points = std::optional<std::vector<Engine::Vector3>>;

    static Points GetTrajectory(const Rigidbody* body, int stepCount, float timeBetweenStep,
                                Engine::Vector3 addedForce = {}, Engine::Vector3 transformVelocity = {});
    static Points GetTrajectory(const Rigidbody2D* body, int stepCount, float timeBetweenStep,
                                Engine::Vector3 addedForce = {}, Engine::Vector3 transformVelocity = {});

private:
    static Points CalculateTrajectory(Engine::Vector3 rigidPos, float rigidMass, float rigidDrag,
                                      Engine::Vector3 rigidVelocity, Engine::Vector3 acceleration, int stepCount,
                                      float timeBetweenStep, Engine::Vector3 addedForce,
                                      Engine::Vector3 transformVelocity);
    struct State {
        Engine::Vector3 Position;
        Engine::Vector3 Velocity;
    };
    static State CalculateNewPos(float rigidDrag, Engine::Vector3 startPos, Engine::Vector3 v0,
                                 Engine::Vector3 acceleration, float deltaTimeCount);
};

}  // namespace Vunel::BaseLib::Framework
