#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// Angle helpers, in degrees; the default axis is forward (0, 0, 1), the axis of 2D rotations.
class Vector {
public:
    Vector() = default;

    // The unsigned angle from form to to, negative when cross(form, to) points against axis.
    static float AngleOfDirection(Engine::Vector3 form, Engine::Vector3 to, Engine::Vector3 axis = Engine::Vector3::Forward());
    static Engine::Vector3 AngleToEuler(float angle, Engine::Vector3 axis = Engine::Vector3::Forward());
    static Engine::Quaternion AngleToQuaternion(float angle, Engine::Vector3 axis = Engine::Vector3::Forward());
    static Engine::Quaternion EulerToQuaternion(Engine::Vector3 eulerAngle);
    // The rotation's angle, and its axis in axis.
    static float QuaternionToAngle(Engine::Quaternion rotation, Engine::Vector3& axis);

    // Rotates by angle about axis in the transform's own frame. Nothing without a transform.
    static void Rotate(Engine::GameObject* gObj, float angle, Engine::Vector3 axis = Engine::Vector3::Forward());
    static void Rotate(Engine::Transform* trans, float angle, Engine::Vector3 axis = Engine::Vector3::Forward());
    static Engine::Vector3 Rotate(Engine::Vector3 vector, float angle, Engine::Vector3 axis = Engine::Vector3::Forward());
};

}  // namespace Vunel::BaseLib::Framework
