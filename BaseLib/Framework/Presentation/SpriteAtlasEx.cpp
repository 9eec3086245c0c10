/*
 * Turns an index into a sprite by one of two routes: without keys it picks by position in the
 * atlas's list, with keys it composes a name and asks the atlas for that. The random overloads
 * only draw an index and hand it to GetSprite, so the same routes and checks apply to them.
 */
#include "BaseLib/Framework/Presentation/SpriteAtlasEx.h"

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/SpriteAtlas.h"

namespace Vunel::BaseLib::Framework {

namespace {

bool InRange(const Engine::SpriteAtlas* atlas, int index) {
    return atlas && index >= 0 && index < atlas->GetSpriteCount();
}

}  // namespace

std::optional<std::string> SpriteAtlasEx::GetSpriteName(const Engine::SpriteAtlas* atlas, int index,
                                                        std::span<const std::string> keys) {
    if (!InRange(atlas, index)) return std::nullopt;
    std::string name;
    // Keys "hero" and "run" with index 3 give "hero_run_3"; with no usable key the name is just
    // "3".
    for (const std::string& key : keys)
        if (Common::StringEx::IsValid(key)) name += key + "_";
    return name + std::to_string(index);
}

std::shared_ptr<Engine::Sprite> SpriteAtlasEx::GetSprite(const Engine::SpriteAtlas* atlas, int index,
                                                         std::span<const std::string> keys) {
    if (!InRange(atlas, index)) return nullptr;
    // The test is on the number of keys, not their content: a single blank key with index 2 looks
    // up the name "2" rather than position 2.
    if (!keys.empty()) {
        const std::optional<std::string> name = GetSpriteName(atlas, index, keys);
        return name && Common::StringEx::IsValid(*name) ? atlas->GetSprite(*name) : nullptr;
    }
    // InRange tested the index against GetSpriteCount, so the list is indexed only when its size
    // agrees with that count.
    const auto& sprites = atlas->GetSprites();
    return static_cast<int>(sprites.size()) == atlas->GetSpriteCount() ? sprites[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

std::shared_ptr<Engine::Sprite> SpriteAtlasEx::Random(const Engine::SpriteAtlas* atlas,
                                                      std::span<const std::string> keys) {
    if (!atlas || atlas->GetSpriteCount() <= 0) return nullptr;
    return Random(atlas, atlas->GetSpriteCount(), keys);
}

std::shared_ptr<Engine::Sprite> SpriteAtlasEx::Random(const Engine::SpriteAtlas* atlas, int max,
                                                      std::span<const std::string> keys) {
    if (!atlas || max <= 0 || max > atlas->GetSpriteCount()) return nullptr;
    return GetSprite(atlas, Engine::Random::Range(0, max), keys);
}

}  // namespace Vunel::BaseLib::Framework
