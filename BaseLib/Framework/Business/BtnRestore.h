#pragma once

#include <cstdint>

#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Text;
}

namespace Vunel::BaseLib::Framework {

// The lost screen's continue button: shown while free continues are left, a click continues the
// level (state Restore) and spends one. A rewarded ad (BtnReward) refills them and continues at
// once, so one ad leaves RewardCountOrRestoreLimit - 1 free continues for later losses.
// Continues are not stored: every run starts with none.
class BtnRestore : public UIControl {
public:
    Engine::Ref<Engine::Text> TextRemaining;
    std::uint32_t RewardCountOrRestoreLimit = 2;

    // Shows the continues left.
    void OnEnable() override;
    bool CanShow() override { return m_RewardRemaining != 0; }
    bool CanBtnRestoreShow() { return CanShow(); }

    void BtnRestore_Click();
    void Restore();
    void Reward();

    std::uint32_t GetRewardRemaining() const { return m_RewardRemaining; }

private:
    std::uint32_t m_RewardRemaining = 0;
};

}  // namespace Vunel::BaseLib::Framework
