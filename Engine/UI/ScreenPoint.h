#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen points (pixels, y up) and UI space. A null camera means screen
// space is world space (overlay canvases).
namespace ScreenPoint {

// The point of the rectangle's plane under the screen point, in the rectangle's local space.
// False when the plane is seen edge-on.
bool ToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector2& local);
// The world point under the screen point on the rectangle's plane.
bool ToWorldPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector3& world);
Vector2 FromWorldPoint(const Camera* camera, Vector3 world);

}  // namespace ScreenPoint

}  // namespace Engine
