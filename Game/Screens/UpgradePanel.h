#pragma once

#include <cstdint>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Game/Screens/UnpackPanels.h"

namespace Vunel::Game {
inline namespace Screens {

class UnpackPanel;
class WonButtonsPanel;

// The body of the end-of-level screen (shown in Upgrade and Lost). In Upgrade it unpacks a
// level-up picture when the row allows one and lets the gift box fly it in, else it shows the
// buttons; in Lost it shows the buttons. The two rows show while the body does.
//
// A rewarded ad reaches this screen only when it was asked for on its behalf: the reward button
// shows it with the gift box (UnpackPanel) as requester, and the pay-out and close are taken only
// when the ads report that requester. Rewards of other buttons (the continue offer) pass by.
class UpgradePanel final : public Engine::Behaviour {
public:
    Engine::Ref<Vunel::Game::UnpackPanel> UnpackPanel;
    Engine::Ref<Vunel::Game::WonButtonsPanel> WonButtonsPanel;
    Engine::Ref<Vunel::Game::UnpackByUpgradePanel> UnpackByUpgradePanel;
    Engine::Ref<Vunel::Game::UnpackByRewardPanel> UnpackByRewardPanel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void AdHub_Rewarded(std::uint32_t amount);
    void AdHub_RewardClosed();
    void UnpackPanel_UnpackCompleted();
    void ShowChildPanel();

private:
    bool IsOurReward() const;

    bool m_RewardPaid = false;  // between our ad's pay-out and its close
};

}  // namespace Screens
}  // namespace Vunel::Game
