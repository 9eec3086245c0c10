#pragma once

#include <vector>

#include "Engine/Math/Vector3.h"

namespace Engine {
class LineRenderer;
}

namespace Vunel::BaseLib::Framework {

// Null-safe line drawing; fewer than 2 positions change nothing.
class LineRendererEx {
public:
    static void StartDraw(Engine::LineRenderer* lineRenderer);
    static void Draw(Engine::LineRenderer* lineRenderer, bool useWorldSpace, const std::vector<Engine::Vector3>& positions);
    static void Draw(Engine::LineRenderer* lineRenderer, const std::vector<Engine::Vector3>& positions);
    // Disables an enabled renderer and puts it back to world space.
    static void StopDraw(Engine::LineRenderer* lineRenderer);
};

}  // namespace Vunel::BaseLib::Framework
