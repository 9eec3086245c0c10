/*
 * Converts points between world, screen, pixel and UI canvas coordinates, and finds the centres of
 * point sets and bounds. Camera conversions fall back to the registered main camera; canvas
 * conversions first settle on a rectangle and its canvas, then choose by render mode between plain
 * scaling and the rectangle's transform. Both centre functions grow the same kind of box, and the
 * scalar forms wrap the vector ones. Nothing is cached here, so a newly registered camera or
 * canvas is used from the next call.
 */
#include "BaseLib/Framework/Scene/VectorEx.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BaseLib/Framework/App/RuntimeData.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Vunel::BaseLib::Framework {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Can still return null when no main camera is registered, so the callers test the result again.
const Engine::Camera* OrMain(const Engine::Camera* camera) { return camera ? camera : VectorEx::MainCamera(); }

// The canvas rectangle a conversion works on, with its canvas; both null when either is missing.
struct CanvasFrame {
    const Engine::RectTransform* Rect = nullptr;
    const Engine::Canvas* Canvas = nullptr;
};

// Callers test only Rect: the last check clears both pointers when either is missing, so a
// non-null Rect comes with a Canvas.
CanvasFrame FrameOf(const Engine::RectTransform* canvasRectTrans) {
    CanvasFrame frame;
    if (canvasRectTrans) {
        frame = {canvasRectTrans, canvasRectTrans->GetCanvas()};
    } else {
        frame = {RuntimeData<Engine::RectTransform>::GetSingleton().Get(RuntimeKey::UICanvasRectTrans),
                 RuntimeData<Engine::Canvas>::GetSingleton().Get(RuntimeKey::UICanvas)};
    }
    if (!frame.Rect || !frame.Canvas) return {};
    return frame;
}

// Canvas units per world unit on an overlay canvas: its longer side counts 10 world units.
float OverlayUnit(const Engine::RectTransform& rect) {
    const Engine::Rect r = rect.GetRect();
    // A rectangle of 1920 x 1080 gives max(192, 108) = 192.
    return std::max(r.width / 10.0f, r.height / 10.0f);
}

// The box around a set of corner pairs; the minima start at the highest float and the maxima at
// the lowest, so no corners at all give (0, 0, 0).
struct Box {
    Vector3 Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector3 Max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                std::numeric_limits<float>::lowest()};
    // Each component grows on its own; a single point is added by passing it as both corners.
    void Add(Vector3 lo, Vector3 hi) {
        Min = {std::min(Min.x, lo.x), std::min(Min.y, lo.y), std::min(Min.z, lo.z)};
        Max = {std::max(Max.x, hi.x), std::max(Max.y, hi.y), std::max(Max.z, hi.z)};
    }
    Vector3 Center() const { return {(Min.x + Max.x) / 2.0f, (Min.y + Max.y) / 2.0f, (Min.z + Max.z) / 2.0f}; }
};

}  // namespace

Engine::Camera* VectorEx::MainCamera() {
    return RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea);
}

Vector3 VectorEx::ScreenToWorld(Vector2 vector, const Engine::Camera* camera) {
    camera = OrMain(camera);
    if (!camera) return Vector3::Zero();
    Vector3 world = camera->ScreenToWorldPoint(Vector3(vector.x, vector.y, 0.0f));
    // Flattens the result onto the 2D plane, whatever the camera's own z.
    world.z = 0.0f;
    return world;
}

Vector3 VectorEx::WorldToScreen(Vector3 vector, const Engine::Camera* camera) {
    camera = OrMain(camera);
    // Unlike ScreenToWorld, this keeps the z that the camera conversion returned.
    return camera ? camera->WorldToScreenPoint(vector) : Vector3::Zero();
}

Vector2 VectorEx::WorldToPixel(Vector3 vector) {
    // Converted to float before dividing, so no fraction is cut off. At 1920 x 1080 the unit is
    // 192 and (2, 1) becomes (384, 192). No camera or offset takes part, so the world origin gives
    // (0, 0).
    const float unit = std::max(float(Engine::Screen::GetWidth()) / 10.0f, float(Engine::Screen::GetHeight()) / 10.0f);
    return {vector.x * unit, vector.y * unit};
}

Vector3 VectorEx::WorldToUniteUICanvas(Vector3 vector, const Engine::RectTransform* canvasRectTrans) {
    const CanvasFrame frame = FrameOf(canvasRectTrans);
    if (!frame.Rect) return Vector3::Zero();
    // The overlay branch only scales: with a unit of 192, (1, 2, 0) becomes (192, 384, 0). The
    // other branch follows the rectangle's position, rotation and scale.
    Vector3 result = frame.Canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay
                         ? vector * OverlayUnit(*frame.Rect)
                         : frame.Rect->GetTransform()->InverseTransformPoint(vector);
    result.z = 0.0f;
    return result;
}

Vector3 VectorEx::UniteUICanvasToWorld(Vector3 vector, const Engine::RectTransform* canvasRectTrans) {
    const CanvasFrame frame = FrameOf(canvasRectTrans);
    if (!frame.Rect) return Vector3::Zero();
    Vector3 result;
    if (frame.Canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay) {
        const float unit = OverlayUnit(*frame.Rect);
        // A canvas of no size (a zero-sized screen): infinities would travel on into positions.
        if (!(unit > 0.0f)) return Vector3::Zero();
        // Undoes the overlay scaling of WorldToUniteUICanvas: with a unit of 192, 384 goes back to
        // 2.
        result = vector / unit;
    } else {
        result = frame.Rect->GetTransform()->TransformPoint(vector);
    }
    // Cleared only after the conversion, because on a rotated canvas the incoming z still
    // contributes to x and y.
    result.z = 0.0f;
    return result;
}

bool VectorEx::ContainedIn(Vector2 point, float left, float right, float bottom, float top) {
    // Swapped limits, such as left above right, contain no point, and a NaN coordinate is never
    // inside.
    return left <= point.x && point.x <= right && bottom <= point.y && point.y <= top;
}

Vector3 VectorEx::GetCenter(const std::vector<Vector3>* points) {
    if (!points) return Vector3::PositiveInfinity();
    // The middle of the extremes, not the mean: x values 0, 1 and 5 give 2.5, not 2.
    Box box;
    for (Vector3 p : *points) box.Add(p, p);
    return box.Center();
}

Vector3 BoundsEx::GetCenter(const std::vector<Engine::Bounds>* bounds) {
    if (!bounds) return Vector3::PositiveInfinity();
    Box box;
    // Both corners count, so size matters: x ranges 0 to 2 and 4 to 10 give 5, not 4, the mean of
    // their centres.
    for (const Engine::Bounds& b : *bounds) box.Add(b.GetMin(), b.GetMax());
    return box.Center();
}

// These scalar forms convert a position, not a length: where a camera or the canvas transform
// brings an offset, 0 need not give 0.
float SingleEx::WorldToUniteUICanvas(float f) { return VectorEx::WorldToUniteUICanvas(Vector3(f, 0.0f, 0.0f)).x; }
float SingleEx::UniteUICanvasToWorld(float f) { return VectorEx::UniteUICanvasToWorld(Vector3(f, 0.0f, 0.0f)).x; }
float SingleEx::WorldToPixel(float f) { return VectorEx::WorldToPixel(Vector3(f, 0.0f, 0.0f)).x; }
float SingleEx::WorldToScreen(float f) { return VectorEx::WorldToScreen(Vector3(f, 0.0f, 0.0f)).x; }
float SingleEx::ScreenToWrold(float f) { return VectorEx::ScreenToWorld(Vector2(f, 0.0f)).x; }

Vector2 SingleEx::Rotation(const float& angle) {
    // The factor is pi / 180, degrees to radians; an angle of 90 gives about (0, 1).
    const float radians = angle * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace Vunel::BaseLib::Framework
