/*
 * Keeps the list of enabled canvases and lays them out. A layout pass takes each root canvas,
 * sizes and places it from its screen area and scale factor, then walks down its hierarchy so that
 * children settle inside finished parents. Questions about render mode, scale, camera and screen
 * area are answered by the outermost enabled canvas, found by climbing the parents.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/UIState.h"

namespace Engine {

namespace {

// Layout below a placed node: the node follows its parent, its layout group arranges its
// children, then each child in turn. Parents first, so a child is placed in its parent's final
// rectangle.
void LayOut(Transform* node, bool isRoot) {
    // An inactive object ends the walk here, so nothing below it is laid out either.
    GameObject* go = node->GetGameObject();
    if (!go->IsActiveInHierarchy()) return;
    RectTransform* rt = RectTransform::Find(go);
    // The root was already placed by PlaceRoot and must not follow a parent. A node without a
    // RectTransform is passed through, and its children are still visited.
    if (rt && !isRoot) rt->FollowParent();
    if (LayoutGroup* group = rt ? rt->GetLayoutGroup() : nullptr; group && group->IsActiveAndEnabled())
        group->ArrangeChildren();
    for (int i = 0; i < node->GetChildCount(); ++i) LayOut(node->GetChild(i), false);
}

}  // namespace

RenderMode Canvas::GetRenderMode() const {
    // GetRootCanvas is not const because it returns a mutable pointer; the cast changes nothing in
    // this canvas.
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    return root ? root->m_RenderMode : m_RenderMode;
}

void Canvas::SetWorldCamera(Camera* camera) { m_WorldCamera = Ref<Camera>(camera); }

float Canvas::GetScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    return root ? root->m_ScaleFactor : m_ScaleFactor;
}

// One enabled canvas above is enough to say no; disabled ones are ignored, so disabling a parent
// canvas can turn a nested one into a root.
bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform()->GetParent(); t; t = t->GetParent())
        if (RectTransform* rt = RectTransform::Find(t->GetGameObject()))
            if (Canvas* c = rt->GetCanvas(); c && c->IsActiveAndEnabled()) return false;
    return true;
}

// Climbs to the top without stopping at the first match, so the outermost enabled canvas wins.
// With none above, the canvas is its own root, and the result is never null.
Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform()->GetParent(); t; t = t->GetParent())
        if (RectTransform* rt = RectTransform::Find(t->GetGameObject()))
            if (Canvas* c = rt->GetCanvas(); c && c->IsActiveAndEnabled()) root = c;
    return root;
}

Camera* Canvas::GetEventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    switch (root->m_RenderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        // Null when no camera is set, which makes GetScreenRect fall back to the full screen.
        case RenderMode::ScreenSpaceCamera: return root->m_WorldCamera.Get();
        case RenderMode::WorldSpace: return root->m_WorldCamera ? root->m_WorldCamera.Get() : Camera::GetMain();
    }
    return nullptr;
}

Rect Canvas::GetScreenRect() const {
    const Rect full(0.0f, 0.0f, static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight()));
    const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    if (root->m_RenderMode == RenderMode::ScreenSpaceOverlay) return full;
    Camera* camera = GetEventCamera();
    return camera ? camera->GetPixelRect() : full;
}

// Appending is what keeps the list in enabling order; a canvas that is disabled and enabled again
// moves to the end.
void Canvas::OnEnable() { UIState::Get().canvases.push_back(this); }

void Canvas::OnDisable() { std::erase(UIState::Get().canvases, this); }

const std::vector<Canvas*>& Canvas::GetActiveCanvases() { return UIState::Get().canvases; }

void Canvas::PlaceRoot() {
    RectTransform* rt = GetRectTransform();
    // A world-space canvas keeps the transform it was given; only its scale factor is forced to 1.
    if (m_RenderMode == RenderMode::WorldSpace) {
        m_ScaleFactor = 1.0f;
        return;
    }
    Camera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? m_WorldCamera.Get() : nullptr;
    const Rect area = GetScreenRect();
    // Must come before the size is computed below. Without an enabled scaler the factor last set
    // stays in force.
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        m_ScaleFactor = scaler->ComputeScaleFactor(area.GetSize());
    const float s = m_ScaleFactor;
    // With both anchors on the same point, the size delta is the whole size, and the centred pivot
    // makes the position below the middle of the area.
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    // Dividing here and scaling the transform by s cancel out on screen: 1920 pixels at a factor
    // of 2 give 960 units, drawn 2 pixels each.
    rt->SetSizeDelta(area.GetSize() / s);
    Transform* t = GetTransform();
    // The height check also guards the division by area.height. An orthographic size of 5 over
    // 1000 pixels gives k = 0.01.
    if (camera && area.height > 0.0f) {
        // World units per screen pixel of the camera: the canvas exactly fills the viewport.
        const float k = 2.0f * camera->GetOrthographicSize() / area.height;
        Transform* ct = camera->GetTransform();
        t->SetRotation(ct->GetRotation());
        t->SetPosition(ct->GetPosition() + ct->GetForward() * m_PlaneDistance);
        t->SetLocalScale({s * k, s * k, s * k});
    } else {
        // Here one world unit is one pixel, so a 1920 by 1080 area at the origin puts the centre
        // at (960, 540).
        t->SetRotation(Quaternion::Identity());
        t->SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
        t->SetLocalScale({s, s, s});
    }
}

void Canvas::ForceUpdateCanvases() {
    // A snapshot: layout code may enable or disable canvases.
    const std::vector<Canvas*> canvases = UIState::Get().canvases;
    for (Canvas* canvas : canvases) {
        // Nested canvases are skipped because the walk from their root reaches them.
        if (!canvas->IsRootCanvas()) continue;
        canvas->PlaceRoot();
        LayOut(canvas->GetTransform(), true);
    }
}

}  // namespace Engine
