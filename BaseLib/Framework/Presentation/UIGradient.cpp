/*
 * Recolours the vertices of a UI mesh. ModifyMesh picks the two-colour or the corner path by
 * GradientMode; both turn each vertex position into a place within the graphic's rectangle, blend
 * the mixer's colours there and multiply the result into the vertex colour. Without a graphic and
 * its rectangle the mesh stays as it was.
 */
#include "BaseLib/Framework/Presentation/UIGradient.h"

#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/UI/RectTransform.h"

namespace Vunel::BaseLib::Framework {

namespace {

Engine::Color ToColor(Engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Clamps before it scales, because extrapolated corner colours can leave 0..1 and would not fit in
// a byte. 0.5 becomes 127.5 and rounds to 128, 1.2 gives 255 and -0.1 gives 0.
std::uint8_t ToChannel(float v) {
    if (!(v > 0.0f)) return 0;  // NaN included
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

Engine::Color32 ToColor32(Engine::Color c) { return {ToChannel(c.r), ToChannel(c.g), ToChannel(c.b), ToChannel(c.a)}; }

// Position along one axis of the rectangle, 0 on an axis of no extent.
float Along(float p, float min, float size) { return size != 0.0f ? (p - min) / size : 0.0f; }

}  // namespace

Matrix2x3 RectEx::GetLocalPositionMatrix(Engine::Rect rect, Engine::Vector2 dir) {
    const float w = rect.width, h = rect.height;
    // cx and cy are the rectangle's centre measured in its own width and height, and the third
    // column moves that centre to 0.5 after the turn. With x -50, width 100 and dir (1, 0), cx is
    // 0 and the first row is 0.01, 0, 0.5, so a vertex at x 25 lands on 0.75. Neither size may be
    // zero.
    const float cx = rect.x / w + 0.5f;
    const float cy = rect.y / h + 0.5f;
    return {dir.x / w, dir.y / h, -(cx * dir.x - cy * dir.y - 0.5f),
            dir.y / w, dir.x / h, -(cy * dir.x + cx * dir.y - 0.5f)};
}

Engine::Color ColorUtility::BiLerp(Engine::Color a1, Engine::Color a2, Engine::Color b1, Engine::Color b2,
                                   Engine::Vector2 t) {
    // The a pair is the edge at t.y 0 and the b pair the edge at t.y 1, so callers pass the bottom
    // corners first.
    return Engine::Color::LerpUnclamped(Engine::Color::LerpUnclamped(a1, a2, t.x),
                                        Engine::Color::LerpUnclamped(b1, b2, t.x), t.y);
}

void UIGradient::ModifyMesh(Engine::VertexHelper& vh) {
    switch (GradientMode) {
        case UIGradientMode::HorizontalGradient:
        case UIGradientMode::VerticalGradient:
            ApplyTwoColorGradient(vh, GradientMode);
            break;
        case UIGradientMode::CornerGradient:
            ApplyCornerGradient(vh);
            break;
        case UIGradientMode::None:
            break;
    }
}

bool UIGradient::GraphicRect(Engine::Rect& rect) const {
    const Engine::Graphic* graphic = GetComponent<Engine::Graphic>();
    if (!graphic || !graphic->GetRectTransform()) return false;
    rect = graphic->GetRectTransform()->GetRect();
    return true;
}

void UIGradient::ApplyTwoColorGradient(Engine::VertexHelper& vh, UIGradientMode mode) {
    if (!IsEnabled()) return;
    if (mode != UIGradientMode::HorizontalGradient && mode != UIGradientMode::VerticalGradient) return;
    Engine::Rect rect;
    if (!GraphicRect(rect)) return;
    for (int i = 0; i < vh.GetCurrentVertCount(); ++i) {
        Engine::UIVertex v = vh.PopulateUIVertex(i);
        const Engine::Color g =
            GradientMode == UIGradientMode::VerticalGradient
                ? Engine::Color::Lerp(VerticalMixer.Bottom, VerticalMixer.Top, Along(v.position.y, rect.y, rect.height))
                : Engine::Color::Lerp(HorizontalMixer.Left, HorizontalMixer.Right,
                                      Along(v.position.x, rect.x, rect.width));
        // Multiplying keeps the graphic's own tint and alpha: a white gradient changes nothing,
        // and a channel of 200 under 0.5 becomes 100.
        v.color = ToColor32(ToColor(v.color) * g);
        vh.SetUIVertex(v, i);
    }
}

void UIGradient::ApplyCornerGradient(Engine::VertexHelper& vh) {
    if (!IsEnabled() || GradientMode != UIGradientMode::CornerGradient) return;
    Engine::Rect rect;
    if (!GraphicRect(rect)) return;
    // The matrix divides by both sizes, so a flat rectangle takes Along for each axis instead.
    // With width 0, t.x is 0 and just the two left corners blend, along the height.
    const bool flat = rect.width == 0.0f || rect.height == 0.0f;
    const Matrix2x3 m = flat ? Matrix2x3() : RectEx::GetLocalPositionMatrix(rect, {1, 0});
    for (int i = 0; i < vh.GetCurrentVertCount(); ++i) {
        Engine::UIVertex v = vh.PopulateUIVertex(i);
        const Engine::Vector2 t = flat ? Engine::Vector2(Along(v.position.x, rect.x, rect.width),
                                                         Along(v.position.y, rect.y, rect.height))
                                       : m * Engine::Vector2(v.position.x, v.position.y);
        const Engine::Color g = ColorUtility::BiLerp(CornerMixer.BottomLeft, CornerMixer.BottomRight,
                                                     CornerMixer.TopLeft, CornerMixer.TopRight, t);
        v.color = ToColor32(ToColor(v.color) * g);
        // v is a local copy, so the new colour reaches the mesh only through this call.
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Vunel::BaseLib::Framework
