#include "Game/Screens/RewardButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Game/Screens/RewardAds.h"
#include "Game/Screens/UnpackPanel.h"
#include "Game/Screens/UnpackPanels.h"
#include "Game/Screens/WonButtonsPanel.h"

namespace Vunel::Game {
inline namespace Screens {

bool RewardButton::CanShow() {
    const UnpackByRewardPanel* row = UnpackByRewardPanel::GetSingleton();
    if (!row) return false;
    if (row->GetUnpackedCount() >= row->GetIceCreamCount()) {
        if (DefaultImages.empty()) return false;
        if (Engine::Image* first = DefaultImages.front().Get()) first->SetSprite(DonateSprite);
        return true;
    }
    return row->CanUnpack() && RewardAds::Get().IsRewardReady();
}

void RewardButton::Button_Click() {
    // The buttons (the start button among them) go only when the ad really shows: a click that
    // finds no ad must not leave the screen without a way on.
    if (!TryShowReward()) return;
    DidableWonButtonPanel();
}

void RewardButton::DidableWonButtonPanel() {
    if (WonButtonsPanel) WonButtonsPanel->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(false);
}

Engine::Object* RewardButton::GetRewardRequester() { return UnpackPanel.Get(); }
bool RewardButton::IsRewardReady() { return RewardAds::Get().IsRewardReady(); }
bool RewardButton::ShowReward(Engine::Object* requester) { return RewardAds::Get().ShowReward(requester); }

}  // namespace Screens
}  // namespace Vunel::Game
