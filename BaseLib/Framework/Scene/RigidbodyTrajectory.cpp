/*
 * Predicts a body's path without moving it. Both public overloads read the body's current state,
 * reduce it to plain vectors with one constant acceleration, and pass these to a shared
 * calculation. That calculation folds the extra velocity and force into a start velocity, then
 * advances a position and velocity pair, recording the position after each advance. Gravity and
 * the fixed step are read from PhysicsSettings during the call, so a changed setting shows in the
 * next prediction, and a framework reset puts the declared values back.
 */
#include "BaseLib/Framework/Scene/RigidbodyTrajectory.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

using Engine::Vector3;

namespace {
// The world settings live in a header; the predictor is what reads them. As declared, read before
// anything can change them (the header's initialisers come first).
struct WorldSettings {
    Engine::Vector3 Gravity = PhysicsSettings::Gravity;
    Engine::Vector2 Gravity2D = PhysicsSettings::Gravity2D;
    float FixedDeltaTime = PhysicsSettings::FixedDeltaTime;
};
// Must stay above c_Reset: statics of one file are initialised in order, so the snapshot is
// complete before the reset that copies from it is registered.
const WorldSettings c_Declared;
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] {
    PhysicsSettings::Gravity = c_Declared.Gravity;
    PhysicsSettings::Gravity2D = c_Declared.Gravity2D;
    PhysicsSettings::FixedDeltaTime = c_Declared.FixedDeltaTime;
}};
}  // namespace

RigidbodyTrajectory::Points RigidbodyTrajectory::GetTrajectory(const Rigidbody* body, int stepCount,
                                                               float timeBetweenStep, Vector3 addedForce,
                                                               Vector3 transformVelocity) {
    if (timeBetweenStep <= 0.0f || stepCount <= 0 || !body) return std::nullopt;
    // A kinematic body counts as resting and free of gravity, so only addedForce and
    // transformVelocity can shift its points.
    const Vector3 velocity = body->IsKinematic ? Vector3::Zero() : body->Velocity;
    const Vector3 acceleration = body->UseGravity && !body->IsKinematic ? PhysicsSettings::Gravity : Vector3::Zero();
    return CalculateTrajectory(body->GetTransform()->GetPosition(), body->Mass, body->Drag, velocity, acceleration,
                               stepCount, timeBetweenStep, addedForce, transformVelocity);
}

RigidbodyTrajectory::Points RigidbodyTrajectory::GetTrajectory(const Rigidbody2D* body, int stepCount,
                                                               float timeBetweenStep, Vector3 addedForce,
                                                               Vector3 transformVelocity) {
    if (timeBetweenStep <= 0.0f || stepCount <= 0 || !body || body->BodyType != RigidbodyType2D::Dynamic)
        return std::nullopt;
    const Vector3 velocity(body->Velocity.x, body->Velocity.y, 0.0f);
    // GravityScale 0 gives a path without gravity, a negative one a path that bends against it.
    const Vector3 acceleration(PhysicsSettings::Gravity2D.x * body->GravityScale,
                               PhysicsSettings::Gravity2D.y * body->GravityScale, 0.0f);
    return CalculateTrajectory(body->GetTransform()->GetPosition(), body->Mass, body->Drag, velocity, acceleration,
                               stepCount, timeBetweenStep, addedForce, transformVelocity);
}

RigidbodyTrajectory::Points RigidbodyTrajectory::CalculateTrajectory(Vector3 rigidPos, float rigidMass,
                                                                     float rigidDrag, Vector3 rigidVelocity,
                                                                     Vector3 acceleration, int stepCount,
                                                                     float timeBetweenStep, Vector3 addedForce,
                                                                     Vector3 transformVelocity) {
    // Neither overload tests the mass, so it is done here, ahead of the division by rigidMass.
    if (rigidMass <= 0.0f || stepCount <= 0 || timeBetweenStep <= 0.0f) return std::nullopt;
    // A force acting for one fixed step adds force / mass * step to the velocity: 10 on mass 2
    // with a step of 0.02 adds 0.1.
    State state{rigidPos, rigidVelocity + transformVelocity + addedForce / rigidMass * PhysicsSettings::FixedDeltaTime};
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(stepCount));
    for (int i = 0; i < stepCount; ++i) {
        // Continues from the state the last call returned, so the list starts one interval ahead
        // and leaves out the start position.
        state = CalculateNewPos(rigidDrag, state.Position, state.Velocity, acceleration, timeBetweenStep);
        points.push_back(state.Position);
    }
    return points;
}

RigidbodyTrajectory::State RigidbodyTrajectory::CalculateNewPos(float rigidDrag, Vector3 startPos, Vector3 v0,
                                                                Vector3 acceleration, float deltaTimeCount) {
    const float dt = PhysicsSettings::FixedDeltaTime;
    // The clamp keeps a large drag from reversing the motion: at a step of 0.02, drag 5 gives 0.9,
    // and drag 60 gives 0 instead of -0.2.
    const float dragFactor = std::max(1.0f - dt * rigidDrag, 0.0f);
    State state{startPos, v0};
    // Rounding happens for each point, so 2.5 puts the points 3, 6 and 9 fixed steps ahead, not
    // 2.5, 5 and 7.5.
    const int steps = deltaTimeCount > 0.0f ? static_cast<int>(std::ceil(deltaTimeCount)) : 0;
    for (int i = 0; i < steps; ++i) {
        // The order matters: acceleration is added before drag is applied, and the position below
        // uses the new velocity.
        state.Velocity = (state.Velocity + acceleration * dt) * dragFactor;
        state.Position = state.Position + state.Velocity * dt + acceleration * dt * dt / 2.0f;
    }
    return state;
}

}  // namespace Vunel::BaseLib::Framework
