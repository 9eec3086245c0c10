/*
 * Places objects and evaluates closed-form motion formulas, testing divisors first so that a zero
 * yields a fixed value instead of a division.
 */
#include "BaseLib/Framework/Scene/Motion.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

void Motion::SetPosition(Engine::GameObject* gObject, Engine::Vector3 pos) {
    if (gObject && gObject->GetTransform()) gObject->GetTransform()->SetPosition(pos);
}

float UniformRectilinearModel::GetVelocity(float mass, float force) {
    // Speed falls with mass and grows with force: mass 2 and force 300 give 2 * 0.5 * 3 = 3.
    if (mass > 0.0f && force > 0.0f) return c_Velocity * (c_Mass / mass) * (force / c_Force);
    return c_LowestFloat;
}

float UniformlyAcceleratedMotion::GetShift(float a, float t, float v0) {
    return t >= 0.0f ? a / 2.0f * t * t + v0 * t : c_LowestFloat;
}

void UniformlyAcceleratedMotion::GetShift(float v0, float vt, float a, float& s) {
    s = a != 0.0f ? (vt * vt - v0 * v0) / (2.0f * a) : c_LowestFloat;
}

void UniformlyAcceleratedMotion::GetAcceleration(float v0, float vt, float s, float& a) {
    a = s != 0.0f ? (vt * vt - v0 * v0) / (2.0f * s) : 0.0f;
}

void UniformlyAcceleratedMotion::GetEndVelocity(float v0, float aAbs, float sAbs, float& vt) {
    // Works on magnitudes, so the direction is lost and the result is never negative: v0 3, a -2,
    // s 4 gives sqrt(16 + 9) = 5.
    vt = std::sqrt(2.0f * std::fabs(aAbs) * std::fabs(sAbs) + v0 * v0);
}

void UniformlyAcceleratedMotion::GetEndVelocityByAcceleration(float a, float v0, float t, float& vt) {
    vt = v0 + a * t;
}

void UniformlyAcceleratedMotion::GetTime(float v0, float vt, float a, float& t) {
    // Tested before a, so equal speeds without acceleration take 0 rather than the highest float.
    if (v0 == vt) t = 0.0f;
    else if (a != 0.0f) t = (vt - v0) / a;
    else t = c_HighestFloat;
}

}  // namespace Vunel::BaseLib::Framework
