/*
 * Picks random pictures: block pictures from what the two collection rows have unpacked so far,
 * and group frames from the environment atlas.
 */
#include "Game/SpriteParser.h"

#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Game/AssetTree.h"
#include "Game/Screens/UnpackPanels.h"

namespace Vunel::Game {

std::shared_ptr<Engine::Sprite> SpriteParser::GetUnlockedIceCreamSprite() const {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    if (const auto* upgrade = UnpackByUpgradePanel::GetSingleton()) {
        const auto unpacked = upgrade->GetUnpackedSprites();
        sprites.insert(sprites.end(), unpacked.begin(), unpacked.end());
    }
    if (const auto* reward = UnpackByRewardPanel::GetSingleton()) {
        const auto unpacked = reward->GetUnpackedSprites();
        sprites.insert(sprites.end(), unpacked.begin(), unpacked.end());
    }
    // Both rows share one pool, so the draw is even per picture and not per row: with 3 and 1
    // unpacked, the first row is picked three times in four. The empty check must precede the
    // draw, which needs at least one index.
    if (sprites.empty()) return nullptr;
    return sprites[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sprites.size())))];
}

std::shared_ptr<Engine::Sprite> SpriteParser::GetFrameSprite() const {
    const AssetTree* tree = AssetTree::GetSingleton();
    if (!tree || !tree->EnvironmentAtals) return nullptr;
    return tree->EnvironmentAtals->GetSprite("Frame_" + std::to_string(Engine::Random::Range(0, 2)));
}

}  // namespace Vunel::Game
