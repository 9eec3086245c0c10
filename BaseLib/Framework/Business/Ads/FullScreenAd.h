/*
 * Provides the bases of interstitial and rewarded placements. Both use FullScreenAd as their
 * placement kind, so their load events carry the same pointer type. The constructors are
 * protected, which leaves creation to derived classes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "BaseLib/Framework/Business/Ads/AdParams.h"
#include "BaseLib/Framework/Business/Ads/AdPlacement.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

class FullScreenAd : public AdPlacement<FullScreenAd> {
protected:
    explicit FullScreenAd(std::string_view unitId) { b_Id = ValidId(unitId); }
};

class Interstitial : public FullScreenAd {
protected:
    // Hooks the record's callbacks only when its Closed is set.
    explicit Interstitial(const std::shared_ptr<InterstitialParam>& param);
};

class Reward : public FullScreenAd {
public:
    Engine::Event<std::uint32_t> Rewarded{"Reward.Rewarded"};
    // Subclasses report a reward here; the amount goes to the subscribers unchanged.
    virtual void OnRewarded(std::uint32_t amount) { Rewarded.Raise(amount); }

protected:
    explicit Reward(const std::shared_ptr<RewardParam>& param);
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
