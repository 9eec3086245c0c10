#pragma once

// SEAM: the atlas helper's random pick until the rich-text and atlas helpers land.

#include <memory>

#include "Engine/Core/Random.h"
#include "Engine/Render/SpriteAtlas.h"

namespace Vunel::Game::SpriteAtlasEx {

// A uniform random sprite of the atlas; null for a missing or empty atlas.
inline std::shared_ptr<Engine::Sprite> Random(const Engine::SpriteAtlas* atlas) {
    if (!atlas || atlas->GetSpriteCount() == 0) return nullptr;
    return atlas->GetSprites()[static_cast<std::size_t>(Engine::Random::Range(0, atlas->GetSpriteCount()))];
}

}  // namespace Vunel::Game::SpriteAtlasEx
