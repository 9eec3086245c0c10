#pragma once

namespace Engine {
class Object;
}

namespace Vunel::Game {
inline namespace Screens {

// What the end-of-level screen asks of the rewarded ads: whether one is ready, show one on
// behalf of a requester, and whether the pay-out or close now being delivered belongs to that
// requester. Goes to the ad hub; tests put a stand-in in its place. The pay-out and close
// themselves arrive through AdHub::Rewarded and AdHub::RewardClosed.
class RewardAds {
public:
    virtual ~RewardAds() = default;

    virtual bool IsRewardReady() const;
    // True only when an ad really shows.
    virtual bool ShowReward(Engine::Object* requester);
    virtual bool IsRewardFor(const Engine::Object* requester) const;

    static RewardAds& Get();
    // Null goes back to the ad hub.
    static void Set(RewardAds* replacement);
};

}  // namespace Screens
}  // namespace Vunel::Game
