#include "Game/Screens/UpgradePanel.h"

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/Business/AdHub.h"
#include "Engine/Core/GameObject.h"
#include "Game/Screens/RewardAds.h"
#include "Game/Screens/UnpackPanel.h"
#include "Game/Screens/WonButtonsPanel.h"

namespace Vunel::Game {
inline namespace Screens {

using BaseLib::Framework::GameState;
using BaseLib::Framework::GameStateInfo;
using BaseLib::Framework::Business::AdHub;

namespace {
void SetShown(Engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}
}  // namespace

void UpgradePanel::Awake() {
    AdHub::Rewarded.Add(this, &UpgradePanel::AdHub_Rewarded);
    AdHub::RewardClosed.Add(this, &UpgradePanel::AdHub_RewardClosed);
    if (auto* unpack = UnpackPanel.Get()) unpack->UnpackCompleted.Add(this, &UpgradePanel::UnpackPanel_UnpackCompleted);
}

void UpgradePanel::OnEnable() { ShowChildPanel(); }

void UpgradePanel::OnDisable() {
    if (UnpackByUpgradePanel && UnpackByRewardPanel) {
        SetShown(UnpackByUpgradePanel.Get(), false);
        SetShown(UnpackByRewardPanel.Get(), false);
    }
}

void UpgradePanel::ShowChildPanel() {
    if (UnpackPanel && WonButtonsPanel) {
        switch (GameStateInfo::GetSingleton().GetState()) {
            case GameState::Upgrade:
                SetShown(UnpackPanel.Get(), false);
                SetShown(WonButtonsPanel.Get(), false);
                if (auto* row = UnpackByUpgradePanel.Get(); row && row->CanUnpack()) {
                    row->UnpackGiftBox();
                    SetShown(UnpackPanel.Get(), true);
                } else {
                    SetShown(WonButtonsPanel.Get(), true);
                }
                break;
            case GameState::Lost: SetShown(WonButtonsPanel.Get(), true); break;
            default: break;
        }
    }
    // After the count was raised, so the row's enable fills the new picture's slot too.
    if (UnpackByUpgradePanel && UnpackByRewardPanel) {
        SetShown(UnpackByUpgradePanel.Get(), true);
        SetShown(UnpackByRewardPanel.Get(), true);
    }
}

bool UpgradePanel::IsOurReward() const { return UnpackPanel && RewardAds::Get().IsRewardFor(UnpackPanel.Get()); }

void UpgradePanel::AdHub_Rewarded(std::uint32_t) {
    if (!IsOurReward()) return;
    // Marked even when the row is full: the flight that follows then replays its newest picture.
    m_RewardPaid = true;
    UnpackPanel->SetIsReawrd(true);
    if (auto* row = UnpackByRewardPanel.Get()) row->UnpackGiftBox();
}

void UpgradePanel::AdHub_RewardClosed() {
    if (!IsOurReward()) return;
    const bool paid = m_RewardPaid;
    m_RewardPaid = false;
    // Closed without a pay-out: nothing new to fly, so the buttons come straight back rather
    // than replaying an old picture (Upgrade) or waiting on an empty box (Lost).
    if (paid)
        SetShown(UnpackPanel.Get(), true);
    else
        UnpackPanel_UnpackCompleted();
}

void UpgradePanel::UnpackPanel_UnpackCompleted() {
    SetShown(UnpackPanel.Get(), false);
    SetShown(WonButtonsPanel.Get(), true);
}

}  // namespace Screens
}  // namespace Vunel::Game
