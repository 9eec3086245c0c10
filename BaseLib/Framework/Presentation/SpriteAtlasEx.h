#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Engine {
class Sprite;
class SpriteAtlas;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// Picks sprites out of an atlas by index: plainly by position in the atlas's order, or by the
// composed name "key1_key2_index" (blank keys skipped). Every operation gives null for a null
// atlas or an index outside 0 .. count-1.
class SpriteAtlasEx {
public:
    static std::shared_ptr<Engine::Sprite> GetSprite(const Engine::SpriteAtlas* atlas, int index,
                                                     std::span<const std::string> keys = {});
    static std::optional<std::string> GetSpriteName(const Engine::SpriteAtlas* atlas, int index,
                                                    std::span<const std::string> keys = {});
    // Uniform over the whole atlas; null for an empty one.
    static std::shared_ptr<Engine::Sprite> Random(const Engine::SpriteAtlas* atlas,
                                                  std::span<const std::string> keys = {});
    // Uniform over the first max sprites (Engine::Random); null unless 0 < max <= count.
    static std::shared_ptr<Engine::Sprite> Random(const Engine::SpriteAtlas* atlas, int max,
                                                  std::span<const std::string> keys = {});
};

}  // namespace Vunel::BaseLib::Framework
