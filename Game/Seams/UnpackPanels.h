#pragma once

// SEAM: stand-ins for the two collection rows until the screens land: each hands out the
// pictures it has unpacked (set by the scene or a test).

#include <memory>
#include <vector>

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Render/Sprite.h"

namespace Vunel::Game {

class UnpackByUpgradePanel final : public BaseLib::Framework::SingletonComponent<UnpackByUpgradePanel> {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> GetUnpackedSprites() const { return UnpackedSprites; }

    std::vector<std::shared_ptr<Engine::Sprite>> UnpackedSprites;
};

class UnpackByRewardPanel final : public BaseLib::Framework::SingletonComponent<UnpackByRewardPanel> {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> GetUnpackedSprites() const { return UnpackedSprites; }

    std::vector<std::shared_ptr<Engine::Sprite>> UnpackedSprites;
};

}  // namespace Vunel::Game
