#include "BaseLib/Framework/Presentation/RichTextEx.h"

#include <cstdint>
#include <cstdlib>

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/Random.h"

namespace Vunel::BaseLib::Framework {

namespace {

std::string Tag(std::string_view asset, std::string_view index) {
    std::string tag = Common::StringEx::IsValid(asset) ? "<sprite=\"" + std::string(asset) + "\" index=" : "<sprite index=";
    tag += index;
    tag += '>';
    return tag;
}

}  // namespace

void RichTextEx::SetSpriteNumber(Engine::RichTextLabel* label, int number, std::string_view spriteAssetName,
                                 bool needSign, unsigned signIndex) {
    if (!label) return;
    label->SetText(GetRichSign(label, number, spriteAssetName, needSign, signIndex).value_or("") +
                   GetRichNumber(label, number, spriteAssetName).value_or(""));
}

std::optional<std::string> RichTextEx::GetRichSign(const Engine::RichTextLabel* label, int number,
                                                   std::string_view spriteAssetName, bool needSign, unsigned signIndex) {
    if (!label || !(needSign || number < 0)) return std::nullopt;
    return Tag(spriteAssetName, std::to_string(signIndex));
}

std::optional<std::string> RichTextEx::GetRichNumber(const Engine::RichTextLabel* label, int number,
                                                     std::string_view spriteAssetName) {
    if (!label) return std::nullopt;
    // In 64 bits: the smallest int has no 32-bit magnitude.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(number)));
    std::string text;
    for (char c : digits) text += Tag(spriteAssetName, std::string_view(&c, 1));
    return text;
}

std::optional<std::string> SpriteAtlasEx::GetSpriteName(const Engine::SpriteAtlas* atlas, int index, const Keys& keys) {
    if (!atlas || index < 0 || index >= atlas->GetSpriteCount()) return std::nullopt;
    std::string name;
    for (const std::string& key : keys)
        if (Common::StringEx::IsValid(key)) name += key + "_";
    return name + std::to_string(index);
}

std::shared_ptr<Engine::Sprite> SpriteAtlasEx::GetSprite(const Engine::SpriteAtlas* atlas, int index, const Keys& keys) {
    if (!atlas || index < 0 || index >= atlas->GetSpriteCount()) return nullptr;
    if (!keys.empty()) {
        const auto name = GetSpriteName(atlas, index, keys);
        return name && Common::StringEx::IsValid(*name) ? atlas->GetSprite(*name) : nullptr;
    }
    const auto& sprites = atlas->GetSprites();
    if (static_cast<int>(sprites.size()) != atlas->GetSpriteCount()) return nullptr;
    return sprites[static_cast<std::size_t>(index)];
}

std::shared_ptr<Engine::Sprite> SpriteAtlasEx::Random(const Engine::SpriteAtlas* atlas, const Keys& keys) {
    if (!atlas || atlas->GetSpriteCount() == 0) return nullptr;
    return Random(atlas, atlas->GetSpriteCount(), keys);
}

std::shared_ptr<Engine::Sprite> SpriteAtlasEx::Random(const Engine::SpriteAtlas* atlas, int max, const Keys& keys) {
    if (!atlas || max <= 0 || atlas->GetSpriteCount() < max) return nullptr;
    return GetSprite(atlas, Engine::Random::Range(0, max), keys);
}

}  // namespace Vunel::BaseLib::Framework
