#pragma once

#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteGeometry.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// How a mesh renderer paints its quad: a texture, tinted, sampled at
// uv * mainTextureScale + mainTextureOffset. With a Repeat texture the coordinates wrap, so
// moving the offset scrolls the picture; with Clamp they are clamped to the texture.
struct Material {
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1.0f, 1.0f};
    Color color = Color::White();
};

// A unit quad (1 x 1, centred on the transform, in its x-y plane) drawn with its own material
// instance: the scrolling background is one, scaled to the view.
class MeshRenderer final : public Renderer {
public:
    Material& GetMaterial() { return m_Material; }
    const Material& GetMaterial() const { return m_Material; }

    void Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) override;

private:
    Material m_Material;
    std::vector<SpriteQuad> m_Quads;
};

}  // namespace Engine
