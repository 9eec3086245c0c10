#pragma once

#include <vector>

namespace Engine {

class Camera;
class Renderer;
class SpriteMask;
class VirtualCamera;

// The render layer's lists of what is active and enabled, kept by the components' OnEnable and
// OnDisable (which always runs before a component is destroyed, so nothing in them dangles).
// In enabling order.
struct RenderRegistry {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<SpriteMask*> masks;
    std::vector<VirtualCamera*> virtualCameras;

    static RenderRegistry& Get();
};

}  // namespace Engine
