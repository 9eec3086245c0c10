/*
 * Finds atlases and sprites by name through the resource cache. Art goes through Atlas on each
 * call, so it costs a fresh load when nothing else holds that atlas.
 */
#include "Game/Scene/SceneArt.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/RichText.h"

namespace Vunel::Game::SceneArt {

std::shared_ptr<Engine::SpriteAtlas> Atlas(const std::string& name) {
    auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("art/" + name);
    if (!atlas) Engine::Debug::LogError("art: no atlas art/" + name);
    return atlas;
}

std::shared_ptr<Engine::Sprite> Art(const std::string& atlasName, const std::string& sprite) {
    const auto atlas = Atlas(atlasName);
    std::shared_ptr<Engine::Sprite> found = atlas ? atlas->GetSprite(sprite) : nullptr;
    // With the atlas itself missing, Atlas has already logged, so one failure gives one message.
    if (atlas && !found) Engine::Debug::LogError("art: no sprite " + sprite + " in art/" + atlasName);
    return found;
}

std::shared_ptr<Engine::SpriteAsset> Digits() {
    // A weak reference shares the asset between labels without keeping it alive after the last one
    // lets go.
    static std::weak_ptr<Engine::SpriteAsset> cached;
    if (auto asset = cached.lock()) return asset;
    const auto atlas = Atlas("DigitAtlas");
    if (!atlas) return nullptr;
    auto asset = Engine::SpriteAsset::FromAtlas("DigitAtlas", *atlas);
    cached = asset;
    return asset;
}

}  // namespace Vunel::Game::SceneArt
