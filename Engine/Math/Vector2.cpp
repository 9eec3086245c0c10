/*
 * Instantiates the shared damping template for Vector2; the updated velocity returns through
 * currentVelocity, which the caller must keep between steps.
 */
#include "Engine/Math/Vector2.h"

#include "Engine/Math/SmoothDampVector.h"

namespace Engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    return MathDetail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed,
                                        deltaTime);
}

}  // namespace Engine
