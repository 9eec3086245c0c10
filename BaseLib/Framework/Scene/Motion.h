#pragma once

#include <cstdint>
#include <limits>

#include "Engine/Math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Vunel::BaseLib::Framework {

// Motion formulas. Bad input gives a sentinel, never an exception: the lowest float
// (-3.4028235e38) or the highest (3.4028235e38) where stated, else 0.
inline constexpr float c_LowestFloat = std::numeric_limits<float>::lowest();
inline constexpr float c_HighestFloat = std::numeric_limits<float>::max();

class Motion {
public:
    // Sets the world position when the object and its transform exist.
    static void SetPosition(Engine::GameObject* gObject, Engine::Vector3 pos);
};

class MotionModel {
protected:
    MotionModel() = default;
};

class UniformRectilinearModel : public MotionModel {
public:
    static constexpr float c_Mass = 1.0f;
    static constexpr float c_Force = 100.0f;
    static constexpr float c_Velocity = 2.0f;

    // c_Velocity scaled by c_Mass / mass and force / c_Force (mass 1, force 100: 2); the lowest
    // float unless both are > 0.
    static float GetVelocity(float mass, float force);
};

// a acceleration, t time, s distance, v0 start speed, vt end speed.
class UniformlyAcceleratedMotion {
public:
    // a / 2 * t^2 + v0 * t; the lowest float for t < 0.
    static float GetShift(float a, float t, float v0);
    // (vt^2 - v0^2) / (2a); the lowest float for a == 0.
    static void GetShift(float v0, float vt, float a, float& s);
    // (vt^2 - v0^2) / (2s); 0 for s == 0.
    static void GetAcceleration(float v0, float vt, float s, float& a);
    // sqrt(2 |a| |s| + v0^2).
    static void GetEndVelocity(float v0, float aAbs, float sAbs, float& vt);
    static void GetEndVelocityByAcceleration(float a, float v0, float t, float& vt);
    // 0 when v0 == vt; else (vt - v0) / a; the highest float for a == 0.
    static void GetTime(float v0, float vt, float a, float& t);
};

}  // namespace Vunel::BaseLib::Framework
