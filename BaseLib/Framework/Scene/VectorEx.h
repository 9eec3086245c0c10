#pragma once

#include <vector>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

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

    // World point to the UI canvas and back. A missing canvas rectangle means the registered UI
    // canvas (RuntimeData<RectTransform> UICanvasRectTrans with RuntimeData<Canvas> UICanvas);
    // a given one is used with its own canvas. Camera and world-space canvases: the point in
    // the canvas's local frame, which for an orthographic camera lies over the same spot of
    // the view (letterbox included). Overlay canvases: scaled by max(rect width, rect height)
    // / 10, the longer canvas side counting 10 world units. z is 0; zero without a rectangle
    // or canvas, and for an overlay canvas of no size.
    static Engine::Vector3 WorldToUniteUICanvas(Engine::Vector3 vector, const Engine::RectTransform* canvasRectTrans = nullptr);
    static Engine::Vector3 UniteUICanvasToWorld(Engine::Vector3 vector, const Engine::RectTransform* canvasRectTrans = nullptr);

    // Bounds included.
    static bool ContainedIn(Engine::Vector2 point, float left, float right, float bottom, float top);
    // Centre of the axis-aligned box around the points: (0, 0, 0) for none, positive infinity
    // for a missing list.
    static Engine::Vector3 GetCenter(const std::vector<Engine::Vector3>* points);

    // The main camera as registered, or null.
    static Engine::Camera* MainCamera();
};

// Scalar forms: the VectorEx conversion of (f, 0, 0) (the screen form: (f, 0)) with the
// registered canvas or camera, its x.
class SingleEx {
public:
    static float WorldToUniteUICanvas(float f);
    static float UniteUICanvasToWorld(float f);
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
