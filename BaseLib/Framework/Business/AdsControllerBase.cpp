/*
 * Turns game-state changes into interstitial requests and reward clicks into rewarded ads, both
 * through the AdHub singleton.
 */
#include "BaseLib/Framework/Business/AdsControllerBase.h"

#include <algorithm>

#include "BaseLib/Framework/Business/AdHub.h"

namespace Vunel::BaseLib::Framework {

void AdsControllerBase::OnNext(GameStateInfo* info) {
    if (info && CanInterstitialShow(info->GetState())) Business::AdHub::GetSingleton().ShowInterstitial(false);
}

bool AdsControllerBase::CanInterstitialShow(GameState state) const {
    // None is refused even when it is listed, and an empty list refuses every state.
    return state != GameState::None &&
           std::find(InterstitialGameStates.begin(), InterstitialGameStates.end(), state) != InterstitialGameStates.end();
}

bool AdsControllerBase::CanRewardShow() const { return Business::AdHub::GetSingleton().IsRewardReady(); }

void AdsControllerBase::ButtonRewardClick() {
    auto& hub = Business::AdHub::GetSingleton();
    // The controller passes itself as the one asking for the ad.
    if (hub.IsRewardReady()) hub.ShowReward(this);
}

}  // namespace Vunel::BaseLib::Framework
