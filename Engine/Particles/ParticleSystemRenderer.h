#pragma once

#include <memory>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

class ParticleSystem;

// Draws the ParticleSystem on its object as camera-facing quads in the x-y plane, one per live
// particle: `size` high, as wide as the sprite's aspect asks, turned by the particle's
// rotation and tinted by its colour. Without a sprite the quads are flat colour. Local-space
// particles follow the transform's position, rotation and scale; world-space ones only sit
// where they are. Sorted like any renderer, at the object's position.
class ParticleSystemRenderer final : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }

    void Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    // Scratch kept between frames, so drawing a steady system allocates nothing.
    std::vector<DrawBatcher::WorldVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace Engine
