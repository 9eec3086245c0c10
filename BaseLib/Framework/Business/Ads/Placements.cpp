/*
 * Connects the callbacks of a parameter record to the events of a new placement and takes its unit
 * id. Callbacks are read only during construction, so they must be set beforehand.
 */
#include "BaseLib/Framework/Business/Ads/Banner.h"
#include "BaseLib/Framework/Business/Ads/FullScreenAd.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

Banner::Banner(std::shared_ptr<Ads::BannerParam> param) : b_Param(std::move(param)) {
    // Without a record no id is assigned here.
    if (!b_Param) return;
    Opening.Add(b_Param->Opening);  // an empty callback is refused by the event
    Closed.Add(b_Param->Closed);
    b_Id = ValidId(b_Param->Android);
}

Interstitial::Interstitial(const std::shared_ptr<InterstitialParam>& param)
    : FullScreenAd(param ? std::string_view(param->Android) : std::string_view{}) {
    // Without Closed, Opening is not hooked either, even when it is set.
    if (!param || !param->Closed) return;
    Opening.Add(param->Opening);
    Closed.Add(param->Closed);
}

Reward::Reward(const std::shared_ptr<RewardParam>& param)
    : FullScreenAd(param ? std::string_view(param->Android) : std::string_view{}) {
    if (!param) return;
    Opening.Add(param->Opening);
    Rewarded.Add(param->Rewarded);
    Closed.Add(param->Closed);
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
