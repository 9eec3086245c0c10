#pragma once

#include <vector>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Vunel::BaseLib::Framework {

// Conversions between world units, screen pixels and cameras. A missing camera means the one
// registered as the main camera (RuntimeData<Camera>, RuntimeKey::MainCamrea); with none at
// all the result is zero. The pixel conversions count the longer screen side as 10 world units.
class VectorEx {
public:
    // The screen point (pixels, y from the bottom) at depth 0 on the camera's plane, z forced 0.
    static Engine::Vector3 ScreenToWorld(Engine::Vector2 vector, const Engine::Camera* camera = nullptr);
    static Engine::Vector3 WorldToScreen(Engine::Vector3 vector, const Engine::Camera* camera = nullptr);
    // (x, y) times max(screen width, screen height) / 10.
    static Engine::Vector2 WorldToPixel(Engine::Vector3 vector);

    // Bounds included.
    static bool ContainedIn(Engine::Vector2 point, float left, float right, float bottom, float top);
    // Centre of the axis-aligned box around the points: (0, 0, 0) for none, positive infinity
    // for a missing list.
    static Engine::Vector3 GetCenter(const std::vector<Engine::Vector3>* points);

    // The main camera as registered, or null.
    static Engine::Camera* MainCamera();
};

// Scalar forms: the VectorEx conversion of (f, 0, 0) with the registered camera, its x.
class SingleEx {
public:
    static float WorldToPixel(float f);
    static float WorldToScreen(float f);
    static float ScreenToWrold(float f);
    // The unit vector (cos a, sin a) of an angle in degrees (the angle is left unchanged).
    static Engine::Vector2 Rotation(const float& angle);
};

class BoundsEx {
public:
    // Centre of the box enclosing every bounds: (0, 0, 0) for none, positive infinity for a
    // missing list (as VectorEx::GetCenter).
    static Engine::Vector3 GetCenter(const std::vector<Engine::Bounds>* bounds);
};

}  // namespace Vunel::BaseLib::Framework
