/*
 * Derives half the view's height and width from an orthographic camera, zeroing both outputs first
 * so that a refused camera leaves no stale values.
 */
#include "BaseLib/Framework/Scene/CameraEx.h"

#include "Engine/Render/Camera.h"

namespace Vunel::BaseLib::Framework {

float CameraEx::GetOrthographicSize(const Engine::Camera* camera, float& halfHeight, float& halfWidth) {
    halfHeight = 0.0f;
    halfWidth = 0.0f;
    if (!camera || !camera->GetOrthographic()) return 0.0f;
    halfHeight = camera->GetOrthographicSize();
    halfWidth = halfHeight * camera->GetAspect();
    return halfHeight;
}

}  // namespace Vunel::BaseLib::Framework
