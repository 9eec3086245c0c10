#pragma once

#include <memory>

#include "Engine/Render/SpriteAtlas.h"

namespace Engine {
class SpriteAsset;
}

namespace Vunel::Game {

// What the game's object templates are drawn with: the registry's atlases and the sprite of each
// piece. GamePrefabs builds the structure (objects, components, sizes, sorting orders, particles)
// and only reads its pictures from here, so every look gives the same templates. A default look
// is blank: renderers without sprites, no atlases (and so no levels, see Shared::GetLevelMax).
//
//   GamePrefabs::Fill(tree, PrefabLook::FromArt());
struct PrefabLook {
    using SpritePtr = std::shared_ptr<Engine::Sprite>;
    using AtlasPtr = std::shared_ptr<Engine::SpriteAtlas>;

    // The registry's atlases (AssetTree).
    AtlasPtr GiftBoxAtlas;
    AtlasPtr IceCreamAtlas;
    AtlasPtr RewardIceCreamAtlas;
    AtlasPtr EnvironmentAtals;

    SpritePtr FuseBlock;
    SpritePtr EndBlock;
    SpritePtr RelayBlock;
    SpritePtr Phoenix;
    SpritePtr GiftBox;  // a combustible block's until the generator draws one from GiftBoxAtlas
    SpritePtr Frame;    // a group's until SpriteParser draws one
    SpritePtr FilletMask;
    SpritePtr RectMask;
    SpritePtr Lane;
    SpritePtr RopeSegment;
    SpritePtr Plus;  // the score pop's "+1"
    SpritePtr One;
    // Particles: the fuse's fire, the win effect.
    SpritePtr Flame;
    SpritePtr Confetti;
    SpritePtr Star;
    // Rich-text digits of the countdown (index = digit).
    std::shared_ptr<Engine::SpriteAsset> Digits;

    // The game's art (the atlases built from assets/art, docs/art.md), each atlas read once. A
    // missing atlas or sprite is logged and left empty.
    static PrefabLook FromArt();
};

}  // namespace Vunel::Game
