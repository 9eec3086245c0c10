#pragma once

#include <memory>

#include "Engine/Core/Object.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// A rectangle of a texture drawn as a quad: the rectangle in texture pixels (origin bottom-left),
// the pivot that sits on the renderer's position, the pixels per world unit, and nine-slice
// borders in pixels (x left, y bottom, z right, w top) used by sliced and tiled drawing.
class Sprite final : public Object {
public:
    // The rectangle is clipped to the texture; a normalised pivot (0.5, 0.5) is the centre.
    // Null without a texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 normalizedPivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 normalizedPivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    Rect GetRect() const { return m_Rect; }
    Vector2 GetPivot() const { return {m_NormalizedPivot.x * m_Rect.width, m_NormalizedPivot.y * m_Rect.height}; }
    Vector2 GetNormalizedPivot() const { return m_NormalizedPivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 GetBorder() const { return m_Border; }
    // Size in world units at scale 1.
    Vector2 GetSize() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 normalizedPivot, float pixelsPerUnit,
           Vector4 border);

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_NormalizedPivot;
    float m_PixelsPerUnit;
    Vector4 m_Border;
};

}  // namespace Engine
