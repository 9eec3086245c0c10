#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Vunel::BaseLib::Framework {

// Physics state as plain data. The game simulates nothing: walls, joints, the launcher and the
// trajectory predictor only read and write these fields, so no physics engine is linked. A
// body's position is its object's world position.

// World settings the predictor integrates with (the usual defaults).
struct PhysicsSettings {
    static inline Engine::Vector3 Gravity{0.0f, -9.81f, 0.0f};
    static inline Engine::Vector2 Gravity2D{0.0f, -9.81f};
    // Seconds per fixed physics step.
    static inline float FixedDeltaTime = 0.02f;
};

class Rigidbody final : public Engine::Component {
public:
    Engine::Vector3 Velocity;
    float Mass = 1.0f;
    float Drag = 0.0f;
    bool UseGravity = true;
    bool IsKinematic = false;
};

enum class RigidbodyType2D : std::int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Engine::Component {
public:
    RigidbodyType2D BodyType = RigidbodyType2D::Dynamic;
    Engine::Vector2 Velocity;
    float Mass = 1.0f;
    float Drag = 0.0f;  // linear drag
    float GravityScale = 1.0f;
};

class BoxCollider2D final : public Engine::Component {
public:
    Engine::Vector2 Size{1.0f, 1.0f};
};

class FixedJoint2D final : public Engine::Component {
public:
    Engine::Ref<Rigidbody2D> ConnectedBody;
};

}  // namespace Vunel::BaseLib::Framework
