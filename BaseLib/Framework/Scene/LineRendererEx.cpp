/*
 * Switches a line renderer on and off and feeds it points; Draw does not enable the renderer, so
 * StartDraw has to be called for that.
 */
#include "BaseLib/Framework/Scene/LineRendererEx.h"

#include "Engine/Render/LineRenderer.h"

namespace Vunel::BaseLib::Framework {

void LineRendererEx::StartDraw(Engine::LineRenderer* lineRenderer) {
    if (lineRenderer && !lineRenderer->IsEnabled()) lineRenderer->SetEnabled(true);
}

void LineRendererEx::Draw(Engine::LineRenderer* lineRenderer, bool useWorldSpace,
                          const std::vector<Engine::Vector3>& positions) {
    // Checked here as well as in the other overload, so that a list too short to draw does not
    // change the coordinate space.
    if (!lineRenderer || positions.size() < 2) return;
    lineRenderer->SetUseWorldSpace(useWorldSpace);
    Draw(lineRenderer, positions);
}

void LineRendererEx::Draw(Engine::LineRenderer* lineRenderer, const std::vector<Engine::Vector3>& positions) {
    if (!lineRenderer || positions.size() < 2) return;
    lineRenderer->SetPositionCount(static_cast<int>(positions.size()));
    lineRenderer->SetPositions(positions);
}

void LineRendererEx::StopDraw(Engine::LineRenderer* lineRenderer) {
    // A renderer that is already disabled keeps its coordinate space.
    if (!lineRenderer || !lineRenderer->IsEnabled()) return;
    lineRenderer->SetEnabled(false);
    lineRenderer->SetUseWorldSpace(true);
}

}  // namespace Vunel::BaseLib::Framework
