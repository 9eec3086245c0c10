/*
 * Supplies what differs between the two picture rows: the atlas, the starting count and the rule
 * for unpacking one more. The shared base calls these hooks when it sets up and before it raises a
 * count. The reward rule asks the level-up row first, so after a win it applies only when that row
 * has nothing to give.
 */
#include "Game/Screens/UnpackPanels.h"

#include "Game/AssetTree.h"
#include "Game/Shared.h"

namespace Vunel::Game {
inline namespace Screens {

using BaseLib::Framework::GameState;

const Engine::SpriteAtlas* UnpackByUpgradePanel::b_SpriteAtlas() const {
    const AssetTree* tree = AssetTree::GetSingleton();
    return tree ? tree->IceCreamAtlas.get() : nullptr;
}

void UnpackByUpgradePanel::InitUnpackedCount() {
    auto& config = BaseLib::Framework::ConfigData::GetSingleton();
    // A stored count is left alone, even a 0.
    if (Shared::s_PlayingLevel <= 1 && !config.Contains(c_UnpackCountKey))
        config.Set(c_UnpackCountKey, BaseLib::Framework::ConfigValue(std::int32_t{1}));
}

bool UnpackByUpgradePanel::CanUnpack() const {
    const int level = Shared::s_PlayingLevel;
    // While pictures remain, levels 1, 2, 3, 5 and 7 qualify, but 4 and 6 do not.
    return GetUnpackedCount() < GetIceCreamCount() && (level < 4 || level % 2 != 0);
}

UnpackByUpgradePanel::SpriteList UnpackByUpgradePanel::GetUnpackedSprites() const {
    SpriteList sprites = UnpackedPanel::GetUnpackedSprites();
    // Only the returned list gains a picture; the stored count stays as it is.
    if (sprites.empty() && !m_AllIceCreamSprites.empty()) sprites.push_back(m_AllIceCreamSprites.front());
    return sprites;
}

const Engine::SpriteAtlas* UnpackByRewardPanel::b_SpriteAtlas() const {
    const AssetTree* tree = AssetTree::GetSingleton();
    return tree ? tree->RewardIceCreamAtlas.get() : nullptr;
}

bool UnpackByRewardPanel::CanUnpack() const {
    if (GetIceCreamCount() <= 0 || GetUnpackedCount() >= GetIceCreamCount()) return false;
    switch (BaseLib::Framework::GameStateInfo::GetSingleton().GetState()) {
        case GameState::Upgrade: {
            // Without a level-up row there is nothing it could unpack instead.
            const UnpackByUpgradePanel* upgrade = UnpackByUpgradePanel::GetSingleton();
            return !upgrade || !upgrade->CanUnpack();
        }
        // The bound is exclusive: losing level 13 gives nothing, losing level 14 does.
        case GameState::Lost: return Shared::s_PlayingLevel > c_LostLevelMin;
        default: return false;
    }
}

}  // namespace Screens
}  // namespace Vunel::Game
