#include "Game/Scene/LaneStrip.h"

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Game/Shared.h"

namespace Vunel::Game {

void LaneStrip::Awake() {
    // The lane is placed after it was made: the first size comes from the first late update.
    if (Engine::SpriteRenderer* renderer = Renderer.Get()) renderer->SetEnabled(false);
}

void LaneStrip::LateUpdate() {
    Engine::SpriteRenderer* renderer = Renderer.Get();
    Engine::Camera* camera = Shared::GetActiveCamera();
    if (!camera) camera = Engine::Camera::GetMain();
    const auto& lanes = Shared::GetCameraViewSwimlane();
    if (!renderer || !camera || !lanes || !lanes->GetSwimlanes() || lanes->GetSwimlanes()->empty()) return;
    const float laneWidth = lanes->GetSwimlanes()->front().Size;
    // Narrow lanes (five on a portrait screen) leave little room beside the 1.08-wide frames.
    const float gap = std::clamp((laneWidth - 1.08f) * 0.25f, 0.02f, c_MaxGap);
    const float halfHeight = camera->GetOrthographicSize();
    const float cameraY = camera->GetTransform()->GetPosition().y;
    Engine::Transform* lane = GetTransform()->GetParent();
    const float rowZeroY = lane ? lane->GetPosition().y : Shared::GetFireSwimlanePosY();
    const float top = cameraY + halfHeight + c_Overshoot;
    const float bottom = std::max(rowZeroY - 0.5f - c_BottomMargin, cameraY - halfHeight - c_Overshoot);
    if (top <= bottom) return;
    Engine::Vector3 position = GetTransform()->GetPosition();
    position.y = (top + bottom) * 0.5f;
    GetTransform()->SetPosition(position);
    renderer->SetSize({laneWidth - 2.0f * gap, top - bottom});
    renderer->SetEnabled(true);
}

}  // namespace Vunel::Game
