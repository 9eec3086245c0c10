/*
 * Builds sprites from a texture and a pixel rectangle, correcting the rectangle, density and
 * borders before anything is stored. The overload without a rectangle passes the whole texture to
 * the other one, so both share the same corrections.
 */
#include "Engine/Render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Stores its arguments unchecked; Create is where they are corrected.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot, float pixelsPerUnit,
               Vector4 border)
    : m_Texture(std::move(texture)),
      m_Rect(rect),
      m_NormalizedPivot(normalizedPivot),
      m_PixelsPerUnit(pixelsPerUnit),
      m_Border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) return nullptr;
    const float w = static_cast<float>(texture->GetWidth());
    const float h = static_cast<float>(texture->GetHeight());
    // The upper edges are clamped from the lower ones, so the size cannot go negative: on a
    // texture 64 wide, 50 to 80 becomes 50 to 64, and 100 to 120 becomes an empty 64 to 64.
    const float x0 = std::clamp(rect.GetXMin(), 0.0f, w);
    const float y0 = std::clamp(rect.GetYMin(), 0.0f, h);
    const float x1 = std::clamp(rect.GetXMax(), x0, w);
    const float y1 = std::clamp(rect.GetYMax(), y0, h);
    const Rect clipped = Rect::MinMaxRect(x0, y0, x1, y1);
    // A zero or non-finite density would put the sprite at infinity.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 100.0f;
    // Borders cannot overlap: each pair is limited to the rectangle's extent.
    auto limit = [](float a, float b, float extent, float& outA, float& outB) {
        a = std::max(0.0f, a);
        b = std::max(0.0f, b);
        const float sum = a + b;
        // Borders of 30 and 10 on an extent of 20 give k = 0.5, so 15 and 5. The test on the sum
        // keeps out a division by zero.
        const float k = sum > extent && sum > 0.0f ? extent / sum : 1.0f;
        outA = a * k;
        outB = b * k;
    };
    Vector4 b = border;
    limit(border.x, border.z, clipped.width, b.x, b.z);
    limit(border.y, border.w, clipped.height, b.y, b.w);
    auto sprite = std::make_shared<Sprite>(std::move(texture), clipped, normalizedPivot, pixelsPerUnit, b);
    // The texture pointer was moved away above, so the name is read through the sprite.
    sprite->SetName(sprite->GetTexture()->GetName());
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 normalizedPivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) return nullptr;
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    return Create(std::move(texture), whole, normalizedPivot, pixelsPerUnit, border);
}

}  // namespace Engine
