#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/AdLoader.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

class AdNetwork;

// The hub's handle on one build: its banners go to the shared BannerLoader, its interstitials
// and rewarded ads to this loader's own waterfalls.
class AdNetworkLoader {
public:
    AdNetworkLoader();

    void SplitAdNetwork(AdNetwork* network);
    void Load();
    bool IsInterstitialReady() const;
    bool IsRewardReady() const;
    bool ShowInterstitial();
    bool ShowReward();
    void DestroyAllAds();

    const std::shared_ptr<InterstitialLoader>& GetInterstitialLoader() const { return m_InterstitialLoader; }
    const std::shared_ptr<RewardLoader>& GetRewardLoader() const { return m_RewardLoader; }

private:
    std::shared_ptr<InterstitialLoader> m_InterstitialLoader;
    std::shared_ptr<RewardLoader> m_RewardLoader;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
