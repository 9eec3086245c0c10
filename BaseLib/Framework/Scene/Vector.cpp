/*
 * Converts between angles, axes, Euler angles and quaternions, and turns objects or plain vectors
 * with the results. AngleToQuaternion is the base of the turning functions: the object form of
 * Rotate forwards to the transform form, which reaches it through AngleToEuler, while the vector
 * form uses it directly.
 */
#include "BaseLib/Framework/Scene/Vector.h"

#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

using Engine::Quaternion;
using Engine::Vector3;

float Vector::AngleOfDirection(Vector3 form, Vector3 to, Vector3 axis) {
    // About forward, right to up gives 90 and up to right gives -90. Opposite vectors have a zero
    // cross product, which counts as positive, so they give 180.
    const float sign = Vector3::Dot(axis, Vector3::Cross(form, to)) >= 0.0f ? 1.0f : -1.0f;
    return Vector3::Angle(form, to) * sign;
}

Vector3 Vector::AngleToEuler(float angle, Vector3 axis) { return AngleToQuaternion(angle, axis).GetEulerAngles(); }

Quaternion Vector::AngleToQuaternion(float angle, Vector3 axis) { return Quaternion::AngleAxis(angle, axis); }

Quaternion Vector::EulerToQuaternion(Vector3 eulerAngle) { return Quaternion::Euler(eulerAngle); }

float Vector::QuaternionToAngle(Quaternion rotation, Vector3& axis) {
    float angle = std::numeric_limits<float>::lowest();
    rotation.ToAngleAxis(angle, axis);
    return angle;
}

void Vector::Rotate(Engine::GameObject* gObj, float angle, Vector3 axis) {
    if (gObj) Rotate(gObj->GetTransform(), angle, axis);
}

void Vector::Rotate(Engine::Transform* trans, float angle, Vector3 axis) {
    if (!trans) return;
    // In the transform's own frame: the turn applies after (inside) its current rotation.
    trans->SetLocalRotation(trans->GetLocalRotation() * Quaternion::Euler(AngleToEuler(angle, axis)));
}

// Turning (1, 0, 0) by 90 about forward gives (0, 1, 0), up to rounding.
Vector3 Vector::Rotate(Vector3 vector, float angle, Vector3 axis) { return AngleToQuaternion(angle, axis) * vector; }

}  // namespace Vunel::BaseLib::Framework
