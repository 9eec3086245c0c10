/*
 * Keeps a camera's viewport inside the screen, derives its pixel size and aspect, and packs these
 * with the transform into a CameraProjection for converting points. Nothing is cached: Screen is
 * asked at each call, so a projection kept across a resize goes stale. OnEnable and OnDisable add
 * and remove raw pointers in a list shared through RenderRegistry, which the static lookups read.
 */
#include "Engine/Render/Camera.h"

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderRegistry.h"
#include "Engine/Render/Screen.h"

namespace Engine {

namespace {

std::vector<Camera*>& Enabled() { return RenderRegistry::Get().cameras; }

}  // namespace

void Camera::SetRect(Rect normalized) {
    // Clamped to the screen, as a viewport cannot draw outside it.
    const float x0 = std::clamp(normalized.GetXMin(), 0.0f, 1.0f);
    const float y0 = std::clamp(normalized.GetYMin(), 0.0f, 1.0f);
    // Clamped from x0 up, so the width cannot go negative: 1.2 to 1.5 becomes 1 to 1, width 0.
    const float x1 = std::clamp(normalized.GetXMax(), x0, 1.0f);
    const float y1 = std::clamp(normalized.GetYMax(), y0, 1.0f);
    m_Rect = Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Camera::GetPixelRect() const {
    const float w = static_cast<float>(Screen::GetWidth());
    const float h = static_cast<float>(Screen::GetHeight());
    return {m_Rect.x * w, m_Rect.y * h, m_Rect.width * w, m_Rect.height * h};
}

int Camera::GetPixelWidth() const { return static_cast<int>(GetPixelRect().width + 0.5f); }
int Camera::GetPixelHeight() const { return static_cast<int>(GetPixelRect().height + 0.5f); }

float Camera::GetAspect() const {
    if (m_AspectOverride) return *m_AspectOverride;
    const Rect pixels = GetPixelRect();
    // A viewport without height gets aspect 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

CameraProjection Camera::GetProjection() const {
    CameraProjection p;
    p.position = GetTransform()->GetPosition();
    p.rotation = GetTransform()->GetRotation();
    p.orthographicSize = m_OrthographicSize;
    p.aspect = GetAspect();
    p.pixelRect = GetPixelRect();
    return p;
}

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::GetMain() {
    for (Camera* camera : Enabled())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras() {
    // Sorting a copy leaves the registry in enabling order, on which GetMain's first match
    // depends.
    std::vector<Camera*> cameras = Enabled();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->GetDepth() < b->GetDepth(); });
    return cameras;
}

}  // namespace Engine
