#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
class Sprite;
class SpriteAsset;
class SpriteAtlas;
}  // namespace Engine

// The scene's look-ups into the art atlases (built from assets/art, listed in docs/art.md), shared
// by the world templates and the screens. A missing atlas or sprite is logged and gives null.
// An atlas stays loaded while something holds it: the scene keeps every atlas it uses on a Holder.
namespace Vunel::Game::SceneArt {

// Keeps the scene's atlases, with all their sprites, loaded as long as the scene lives. The
// resource cache lets go of an asset nothing holds, and templates instantiated during play (aim
// panels, gift boxes) look their art up again: without this each look-up decoded its atlas anew.
class Holder final : public Engine::Component {
public:
    std::vector<std::shared_ptr<Engine::SpriteAtlas>> Atlases;
};

std::shared_ptr<Engine::SpriteAtlas> Atlas(const std::string& name);
// A sprite of an atlas ("UIAtlas", "button_start").
std::shared_ptr<Engine::Sprite> Art(const std::string& atlas, const std::string& sprite);
// The digit atlas as the sprite asset of rich-text numbers (index = digit, 10 = infinity), one
// object for every label that shows numbers.
std::shared_ptr<Engine::SpriteAsset> Digits();

}  // namespace Vunel::Game::SceneArt
