#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A surface of UI elements: the graphics below it (up to a nested canvas that sorts on its own)
// are drawn and hit in hierarchy order, later siblings on top.
//
// A root canvas (no enabled canvas above it) places itself every layout pass:
// - ScreenSpaceOverlay: covers the whole output, letterbox bars included; its world space is
//   screen pixels (y up). Drawn after every camera; presses on it have no event camera.
// - ScreenSpaceCamera: fills its camera's viewport (so it follows a letterbox), at
//   `planeDistance` in front of it; presses outside the viewport miss it. Without a camera it
//   behaves as an overlay.
// - WorldSpace: placed by its own RectTransform; drawn by every camera, hit through
//   `worldCamera` (else the main camera).
// Its size in canvas units is the covered pixel size divided by the scale factor (a
// CanvasScaler on the object sets it). Root canvases of one kind sort by `sortingOrder`, then
// enabling order; a nested canvas with `overrideSorting` sorts by its own order among them.
class Canvas final : public UIBehaviour {
public:
    Canvas() { GetRectTransform()->Register(this); }

    RenderMode GetRenderMode() const;  // a nested canvas reports its root's
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    Camera* GetWorldCamera() const { return m_WorldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d) { m_PlaneDistance = d; }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
    float GetScaleFactor() const;  // the root's
    void SetScaleFactor(float factor) { m_ScaleFactor = factor > 0.0f ? factor : 1.0f; }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // The camera that turns screen points into this canvas's space: none for an overlay.
    Camera* GetEventCamera() const;
    // The screen pixels (y up) this root canvas covers.
    Rect GetScreenRect() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases, in enabling order.
    static const std::vector<Canvas*>& GetActiveCanvases();
    // Places every root canvas, follows changed parents and runs the layout groups; the frame
    // runs it before input and before drawing.
    static void ForceUpdateCanvases();

private:
    void PlaceRoot();

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100.0f;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
};

}  // namespace Engine
