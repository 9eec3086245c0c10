#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/CameraProjection.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera looking along its transform's forward (+z) axis. It draws into its
// viewport: `rect`, normalised over the screen ((0, 0, 1, 1) is the whole screen; a narrower
// rectangle letterboxes). The aspect follows the viewport's pixel size unless set. Screen
// points are pixels with y measured from the bottom edge; their z is the distance in front of
// the camera. Cameras draw in order of depth (then enabling order). The main camera is the
// first enabled camera tagged "MainCamera".
class Camera final : public Behaviour {
public:
    bool GetOrthographic() const { return m_Orthographic; }
    // Drawing is always orthographic; the flag is kept for code that asks.
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_OrthographicSize = halfHeight; }
    Rect GetRect() const { return m_Rect; }
    void SetRect(Rect normalized);
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float d) { m_NearClipPlane = d; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float d) { m_FarClipPlane = d; }

    float GetAspect() const;
    void SetAspect(float aspect) { m_AspectOverride = aspect; }
    void ResetAspect() { m_AspectOverride.reset(); }
    // The viewport in screen pixels (y from the bottom), inside the screen.
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const { return GetProjection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return GetProjection().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return GetProjection().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return GetProjection().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return GetProjection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return GetProjection().ViewportToScreenPoint(viewport); }
    CameraProjection GetProjection() const;

    // Raised just before the camera clears and draws its frame: a handler may still move the
    // camera, change its viewport, or clear the whole screen (RenderPipeline::ClearScreen).
    Event<Camera*> PreCull{"Camera.PreCull"};

    void OnEnable() override;
    void OnDisable() override;

    static Camera* GetMain();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> GetAllCameras();

private:
    bool m_Orthographic = true;
    float m_OrthographicSize = 5.0f;
    Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_Depth = -1.0f;
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    Color m_BackgroundColor = Color::Black();
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    std::optional<float> m_AspectOverride;
};

}  // namespace Engine
