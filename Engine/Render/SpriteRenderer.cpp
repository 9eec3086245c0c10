/*
 * Turns the sprite into local quads and passes them to the batcher with the texture, tint and
 * world placement.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"

namespace Engine {

DrawBatcher::Placement PlacementOf(const Component& component) {
    const Transform* t = component.GetTransform();
    const Vector3 origin = t->TransformPoint(Vector3::Zero());
    // Subtracting the origin removes the translation, leaving axes that carry rotation and scale.
    return {origin, t->TransformPoint(Vector3::Right()) - origin, t->TransformPoint(Vector3::Up()) - origin};
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    // A size with either component set is kept.
    if (m_Sprite && m_DrawMode != SpriteDrawMode::Simple && m_Size.x == 0.0f && m_Size.y == 0.0f)
        m_Size = m_Sprite->GetSize();
}

void SpriteRenderer::Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) {
    if (!m_Sprite || m_Color.a <= 0.0f) return;
    // BuildSpriteQuads appends, so the last frame's quads must go first.
    m_Quads.clear();
    BuildSpriteQuads(*m_Sprite, m_DrawMode, m_Size, m_FlipX, m_FlipY, m_Quads);
    batcher.AddQuads(m_Sprite->GetTexture().get(), m_Quads, PlacementOf(*this), m_Color, clips);
}

}  // namespace Engine
