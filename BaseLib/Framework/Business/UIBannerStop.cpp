/*
 * Finds the topmost object above the element, takes the canvas there and turns the element's
 * position into a screen height according to that canvas's render mode.
 */
#include "BaseLib/Framework/Business/UIBannerStop.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"

namespace Vunel::BaseLib::Framework::Business {

float UIBannerStop::GetScreenY() {
    Engine::Transform* root = GetTransform();
    while (root->GetParent()) root = root->GetParent();
    // Only the root is searched, so a canvas nested lower down does not count.
    Engine::Canvas* canvas = root->GetGameObject()->GetComponent<Engine::Canvas>();
    if (!canvas) return c_NoStopLine;
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Vector3 position = GetTransform()->GetPosition();
    switch (canvas->GetRenderMode()) {
        // No projection is needed here: an element at y 150 gives a line at 150.
        case Engine::RenderMode::ScreenSpaceOverlay: return position.y;
        case Engine::RenderMode::ScreenSpaceCamera: {
            Engine::Camera* camera = canvas->GetWorldCamera();
            return camera ? camera->WorldToScreenPoint(position).y : c_NoStopLine;
        }
        default: return c_NoStopLine;
    }
}

}  // namespace Vunel::BaseLib::Framework::Business
