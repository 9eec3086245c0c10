/*
 * Draws a unit square centred on the local origin, with the material's texture, colour and uv
 * window.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Render/SpriteRenderer.h"

namespace Engine {

void MeshRenderer::Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) {
    const Texture* texture = m_Material.mainTexture.get();
    if (m_Material.color.a <= 0.0f) return;
    const Vector2 uv0 = m_Material.mainTextureOffset;
    const Vector2 uv1 = uv0 + m_Material.mainTextureScale;
    m_Quads.clear();
    if (texture && texture->GetWrapMode() == TextureWrapMode::Repeat) {
        SplitRepeatingQuad({-0.5f, -0.5f}, {0.5f, 0.5f}, uv0, uv1, m_Quads);
    } else {
        // Anything but a repeating texture, null included, gets one quad with its uv corners held
        // to 0..1: offset 0.5 and scale 1 give 0.5 to 1.
        auto clamp = [](Vector2 v) { return Vector2(Mathf::Clamp01(v.x), Mathf::Clamp01(v.y)); };
        m_Quads.push_back({{-0.5f, -0.5f}, {0.5f, 0.5f}, clamp(uv0), clamp(uv1)});
    }
    batcher.AddQuads(texture, m_Quads, PlacementOf(*this), m_Material.color, clips);
}

}  // namespace Engine
