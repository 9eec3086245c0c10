#pragma once

namespace Engine {
class Camera;
}

namespace Vunel::BaseLib::Framework {

class CameraEx {
public:
    // The orthographic size (half the view height), or 0 for a missing or perspective camera.
    // halfHeight = the orthographic size, halfWidth = halfHeight * the camera's aspect (its
    // viewport's width / height); both 0 when the result is 0.
    static float GetOrthographicSize(const Engine::Camera* camera, float& halfHeight, float& halfWidth);
};

}  // namespace Vunel::BaseLib::Framework
