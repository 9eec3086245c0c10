#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/AdNetworkName.h"
#include "BaseLib/Framework/Business/Ads/AdParams.h"

namespace Vunel::BaseLib::Framework::Business {

// One configured ad network, as the scene lists it on the banner stop. The parameter records
// are shared: the scheduler writes the hub's callbacks into them and the placements read them.
// A missing record is a null pointer.
struct AdNetworkParam {
    Ads::AdNetworkName AdNetworkName = Ads::AdNetworkName::None;
    int Order = 0;  // written by the scheduler from the remote order
    std::shared_ptr<Ads::AdSDKParam> AdSdkParam;
    std::shared_ptr<Ads::BannerParam> BannerParam;
    std::shared_ptr<Ads::InterstitialParam> InterstitialParam;
    std::shared_ptr<Ads::RewardParam> RewardParam;
};

}  // namespace Vunel::BaseLib::Framework::Business
