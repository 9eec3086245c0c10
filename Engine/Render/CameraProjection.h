#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// The orthographic mapping of one camera, as plain data so it can be computed and tested
// without a scene. Screen space is in pixels with (0, 0) at the bottom-left of the output;
// viewport space is (0, 0)-(1, 1) over the camera's pixel rectangle; z of a screen or viewport
// point is the distance in front of the camera along its forward axis.
struct CameraProjection {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float orthographicSize = 5.0f;  // half the view height in world units
    float aspect = 1.0f;            // view width / height
    Rect pixelRect;                 // the viewport in screen pixels

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
};

}  // namespace Engine
