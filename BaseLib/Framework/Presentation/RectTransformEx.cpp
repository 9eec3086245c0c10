/*
 * Puts UI rectangles into fixed layouts and measures how far one extends on its canvas. The sized,
 * anchored and inset forms of Reset first run the plain one and then change only the values that
 * differ. GetPixelSize takes the world corners, projects them if a camera canvas has its camera,
 * and subtracts neighbouring corners.
 */
#include "BaseLib/Framework/Presentation/RectTransformEx.h"

#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Vunel::BaseLib::Framework {

void RectTransformEx::Reset(Engine::RectTransform* rect) {
    if (!rect) return;
    Engine::Transform* transform = rect->GetTransform();
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // The offsets are measured from the anchors, so they follow them; zero puts the edges on the
    // parent's.
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
}

void RectTransformEx::Reset(Engine::RectTransform* rect, float width, float height) {
    // The negated comparisons also turn away a NaN size.
    if (!rect || !(width > 0.0f) || !(height > 0.0f)) return;
    Reset(rect);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeWithCurrentAnchors(0, width);
    rect->SetSizeWithCurrentAnchors(1, height);
}

void RectTransformEx::Reset(Engine::RectTransform* rect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax) {
    if (!rect) return;
    Reset(rect);
    // With zero offsets, anchors (0, 0) and (0.5, 1) cover the left half of the parent.
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

void RectTransformEx::Reset(Engine::RectTransform* rect, Engine::Vector4 insets) {
    if (!rect) return;
    Reset(rect);
    rect->SetOffsetMin({insets.x, insets.z});
    // Inwards is negative at the top right corner: insets (10, 20, 5, 15) give a minimum of (10,
    // 5) and a maximum of (-20, -15).
    rect->SetOffsetMax({-insets.y, -insets.w});
}

std::optional<std::array<Engine::Vector3, 4>> RectTransformEx::GetPixelSize(Engine::RectTransform* rect,
                                                                             Engine::Canvas* canvas,
                                                                             Engine::Vector2& pixelSize) {
    constexpr float lowest = std::numeric_limits<float>::lowest();
    pixelSize = {lowest, lowest};
    if (!rect) return std::nullopt;
    if (!canvas) canvas = rect->GetTransform()->GetRoot()->GetGameObject()->GetComponentInChildren<Engine::Canvas>();
    if (!canvas || canvas->GetRenderMode() == Engine::RenderMode::WorldSpace) return std::nullopt;

    std::array<Engine::Vector3, 4> corners = rect->GetWorldCorners();
    Engine::Camera* camera = canvas->GetWorldCamera();
    // In the other cases left here, the world corners are used unchanged as pixels.
    if (canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceCamera && camera)
        for (Engine::Vector3& corner : corners) corner = camera->WorldToScreenPoint(corner);
    // Signed differences along the bottom and left edges, not a bounding box: a rectangle turned
    // by 180 degrees gives negative values.
    pixelSize = {corners[3].x - corners[0].x, corners[1].y - corners[0].y};
    return corners;
}

}  // namespace Vunel::BaseLib::Framework
