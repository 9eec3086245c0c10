#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/UI/RichText.h"

namespace Vunel::BaseLib::Framework {

// Numbers as rows of inline sprite tags, one per decimal digit (sprites 0 to 9), after an
// optional sign sprite: `<sprite="A" index=d>` with a valid asset name A, else `<sprite index=d>`.
class RichTextEx {
public:
    // The sign tag (index signIndex) comes first when needSign or number < 0. The smallest int
    // writes the digits of its magnitude, 2147483648.
    static void SetSpriteNumber(Engine::RichTextLabel* label, int number, std::string_view spriteAssetName,
                                bool needSign, unsigned signIndex);
    static std::optional<std::string> GetRichSign(const Engine::RichTextLabel* label, int number,
                                                  std::string_view spriteAssetName, bool needSign, unsigned signIndex);
    static std::optional<std::string> GetRichNumber(const Engine::RichTextLabel* label, int number,
                                                    std::string_view spriteAssetName);
};

// Sprites of an atlas by index, by the composed name "key_key_index", or at random.
class SpriteAtlasEx {
public:
    using Keys = std::vector<std::string>;
    static std::shared_ptr<Engine::Sprite> GetSprite(const Engine::SpriteAtlas* atlas, int index, const Keys& keys = {});
    static std::optional<std::string> GetSpriteName(const Engine::SpriteAtlas* atlas, int index, const Keys& keys = {});
    static std::shared_ptr<Engine::Sprite> Random(const Engine::SpriteAtlas* atlas, const Keys& keys = {});
    // Null unless count >= max > 0; r is drawn from 0 .. max-1.
    static std::shared_ptr<Engine::Sprite> Random(const Engine::SpriteAtlas* atlas, int max, const Keys& keys = {});
};

}  // namespace Vunel::BaseLib::Framework
