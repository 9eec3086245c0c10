/*
 * Passes Vector3's damped smoothing straight to a shared helper, so Vector3.h need not include
 * that helper's header.
 */
#include "Engine/Math/Vector3.h"

#include "Engine/Math/SmoothDampVector.h"

namespace Engine {

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    return MathDetail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed,
                                        deltaTime);
}

}  // namespace Engine
