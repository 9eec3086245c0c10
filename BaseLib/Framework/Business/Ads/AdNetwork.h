#pragma once

#include <memory>

#include "BaseLib/Framework/Business/AdNetworkParam.h"
#include "BaseLib/Framework/Business/Ads/Ad.h"
#include "BaseLib/Framework/Business/Ads/AdNetworkName.h"
#include "BaseLib/Framework/Business/Ads/Banner.h"
#include "BaseLib/Framework/Business/Ads/FullScreenAd.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// One network of one build: its SDK object and up to three placements, each possibly null.
// Only AdMob yields objects; every other name gives an empty network.
class AdNetwork {
public:
    Ads::AdNetworkName AdNetworkName = Ads::AdNetworkName::None;
    int Order = 0;  // not written by the build
    std::shared_ptr<Ads::AdSDK> AdSDK;
    std::shared_ptr<Ads::Banner> Banner;
    std::shared_ptr<Ads::Interstitial> Interstitial;
    std::shared_ptr<Ads::Reward> Reward;

    explicit AdNetwork(const AdNetworkParam& record) : AdNetworkName(record.AdNetworkName) {}
    // The SDK object first, so that the consent and the shared request exist before any
    // placement of the network loads.
    void Create(const AdNetworkParam& record);
};

struct AdNetworkFactory {
    static std::unique_ptr<AdNetwork> Create(const AdNetworkParam& record);
};
struct AdSDKFactory {
    static std::shared_ptr<Ads::AdSDK> Create(Ads::AdNetworkName name, const std::shared_ptr<AdSDKParam>& sdkParam);
    static std::shared_ptr<Ads::AdSDK> CreateAdColonySDK(const std::shared_ptr<AdSDKParam>&) { return nullptr; }
};
struct BannerFactory {
    static std::shared_ptr<Ads::Banner> Create(Ads::AdNetworkName name, const std::shared_ptr<BannerParam>& param);
};
struct InterstitialFactory {
    static std::shared_ptr<Ads::Interstitial> Create(Ads::AdNetworkName name,
                                                     const std::shared_ptr<InterstitialParam>& param);
};
struct RewardFactory {
    static std::shared_ptr<Ads::Reward> Create(Ads::AdNetworkName name, const std::shared_ptr<RewardParam>& param);
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
