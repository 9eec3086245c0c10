/*
 * The virtual calls forward to the ad hub singleton, while Get chooses the object that callers
 * talk to: the replacement if one is set, else a shared default instance.
 */
#include "Game/Screens/RewardAds.h"

#include "BaseLib/Framework/Business/AdHub.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::Game {
inline namespace Screens {

using BaseLib::Framework::Business::AdHub;

namespace {
RewardAds*& Replacement() {
    static RewardAds* replacement = nullptr;
    return replacement;
}
// Clears the replacement at the Game reset stage, so one set earlier does not carry over.
const Engine::StateReset c_Reset{Engine::ResetStage::Game, [] { Replacement() = nullptr; }};
}  // namespace

bool RewardAds::IsRewardReady() const { return AdHub::GetSingleton().IsRewardReady(); }
bool RewardAds::ShowReward(Engine::Object* requester) { return AdHub::GetSingleton().ShowReward(requester); }
bool RewardAds::IsRewardFor(const Engine::Object* requester) const {
    return AdHub::GetSingleton().IsRewardFor(requester);
}

RewardAds& RewardAds::Get() {
    static RewardAds hub;
    RewardAds* replacement = Replacement();
    return replacement ? *replacement : hub;
}

// Only the pointer is kept: the caller still owns the object and must keep it alive until it is
// replaced or cleared.
void RewardAds::Set(RewardAds* replacement) { Replacement() = replacement; }

}  // namespace Screens
}  // namespace Vunel::Game
