#pragma once

#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteGeometry.h"

namespace Engine {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Draws a sprite at its transform: tinted by `color` (alpha included), mirrored by the flips,
// at the sprite's own size (Simple) or stretched to `size` with its nine-slice borders kept
// (Sliced) or its centre repeated (Tiled). Setting a sprite while Sliced or Tiled with no size
// yet takes the sprite's size. With a mask interaction, the sprite masks of its sorting group
// clip it.
class SpriteRenderer final : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }
    SpriteDrawMode GetDrawMode() const { return m_DrawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_DrawMode = mode; }
    // The drawn size in local units for Sliced and Tiled (Simple draws the sprite's own size).
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }
    SpriteMaskInteraction GetMaskInteraction() const { return m_MaskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { m_MaskInteraction = interaction; }

    void Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) override;
    int GetMaskMode() const override { return static_cast<int>(m_MaskInteraction); }

private:
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vector2 m_Size;
    SpriteMaskInteraction m_MaskInteraction = SpriteMaskInteraction::None;
    std::vector<SpriteQuad> m_Quads;  // scratch, kept to avoid a per-frame allocation
};

// The placement of a component's local space in the world, for DrawBatcher.
DrawBatcher::Placement PlacementOf(const Component& component);

}  // namespace Engine
