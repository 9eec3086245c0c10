/*
 * Maps points between world and viewport space through the camera's position and rotation, and
 * between viewport and screen space through its pixel rectangle, which leaves z unchanged.
 */
#include "Engine/Render/CameraProjection.h"

namespace Engine {

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect;
    // The view's centre is 0.5: with size 5 and aspect 2, local x = 5 gives 0.5 + 5 / 20 = 0.75. A
    // zero extent yields the centre.
    return {halfWidth != 0.0f ? 0.5f + local.x / (2.0f * halfWidth) : 0.5f,
            halfHeight != 0.0f ? 0.5f + local.y / (2.0f * halfHeight) : 0.5f, local.z};
}

Vector3 CameraProjection::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * orthographicSize * aspect,
                        (viewport.y - 0.5f) * 2.0f * orthographicSize, viewport.z};
    return position + rotation * local;
}

Vector3 CameraProjection::ViewportToScreenPoint(Vector3 viewport) const {
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

Vector3 CameraProjection::ScreenToViewportPoint(Vector3 screen) const {
    // An empty pixel rectangle yields 0, avoiding the division.
    return {pixelRect.width != 0.0f ? (screen.x - pixelRect.x) / pixelRect.width : 0.0f,
            pixelRect.height != 0.0f ? (screen.y - pixelRect.y) / pixelRect.height : 0.0f, screen.z};
}

}  // namespace Engine
