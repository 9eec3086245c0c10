#pragma once

#include "Game/Screens/UnpackedPanel.h"

namespace Vunel::Game {
inline namespace Screens {

// The level-up row ("UnpackByUpgradeCount", AssetTree::IceCreamAtlas): one picture for winning
// level 1, 2 or 3 or an odd level after them. The first picture is owned from the first start
// on, and the gift boxes always have at least it to turn into.
class UnpackByUpgradePanel final : public UnpackedPanel<UnpackByUpgradePanel> {
public:
    static constexpr const char* c_UnpackCountKey = "UnpackByUpgradeCount";

    const Engine::SpriteAtlas* b_SpriteAtlas() const override;
    std::string r_UnpackCountKey() const override { return c_UnpackCountKey; }
    // Stores 1 (saved, not published) when the key is absent and no level beyond 1 was played.
    void InitUnpackedCount() override;
    bool CanUnpack() const override;
    // Falls back to the first picture while nothing is unpacked.
    SpriteList GetUnpackedSprites() const override;
};

// The rewarded row ("UnpackByRewardCount", AssetTree::RewardIceCreamAtlas): one picture for a
// rewarded ad after a won level the level-up row gives nothing for, or after a level above 13
// is lost.
class UnpackByRewardPanel final : public UnpackedPanel<UnpackByRewardPanel> {
public:
    static constexpr const char* c_UnpackCountKey = "UnpackByRewardCount";
    static constexpr int c_LostLevelMin = 13;

    const Engine::SpriteAtlas* b_SpriteAtlas() const override;
    std::string r_UnpackCountKey() const override { return c_UnpackCountKey; }
    bool CanUnpack() const override;
};

}  // namespace Screens
}  // namespace Vunel::Game
