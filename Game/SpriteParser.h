#pragma once

#include <memory>

#include "BaseLib/Common/PlainSingleton.h"
#include "Engine/Render/Sprite.h"

namespace Vunel::Game {

// Picks the pictures of new blocks and group frames.
class SpriteParser final : public BaseLib::Common::PlainSingleton<SpriteParser> {
public:
    // A random unpacked picture of either collection row; null when none is unpacked.
    std::shared_ptr<Engine::Sprite> GetUnlockedIceCreamSprite() const;
    // "Frame_0" or "Frame_1" of the environment atlas; null without the atlas.
    std::shared_ptr<Engine::Sprite> GetFrameSprite() const;

private:
    friend class BaseLib::Common::PlainSingleton<SpriteParser>;
    SpriteParser() = default;
};

}  // namespace Vunel::Game
