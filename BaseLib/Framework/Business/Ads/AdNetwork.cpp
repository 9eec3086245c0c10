/*
 * Builds the objects of one ad network from its record. AdNetworkFactory makes the AdNetwork,
 * whose Create then asks one factory for each object. Those factories return null for a name other
 * than AdMob or for a missing parameter record, so users of the network must check each pointer.
 */
#include "BaseLib/Framework/Business/Ads/AdNetwork.h"

#include "BaseLib/Framework/Business/Ads/AdMob/AdSDK.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Banner.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Interstitial.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Reward.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

void AdNetwork::Create(const AdNetworkParam& record) {
    const Ads::AdNetworkName name = record.AdNetworkName;
    // Leaves all four pointers null.
    if (name == Ads::AdNetworkName::None) return;
    AdSDK = AdSDKFactory::Create(name, record.AdSdkParam);
    Banner = BannerFactory::Create(name, record.BannerParam);
    Interstitial = InterstitialFactory::Create(name, record.InterstitialParam);
    Reward = RewardFactory::Create(name, record.RewardParam);
}

std::unique_ptr<AdNetwork> AdNetworkFactory::Create(const AdNetworkParam& record) {
    // The constructor copies only the name; the second step fills the pointers. The result is
    // non-null even for an unsupported name: an AppLovin record gives a network without objects.
    auto network = std::make_unique<AdNetwork>(record);
    network->Create(record);
    return network;
}

std::shared_ptr<Ads::AdSDK> AdSDKFactory::Create(Ads::AdNetworkName name, const std::shared_ptr<AdSDKParam>& sdkParam) {
    if (name != Ads::AdNetworkName::AdMob || !sdkParam) return nullptr;
    // Passes a plain pointer, so ownership stays with the record's shared_ptr.
    return std::make_shared<AdMob::AdSDK>(sdkParam.get());
}

std::shared_ptr<Ads::Banner> BannerFactory::Create(Ads::AdNetworkName name, const std::shared_ptr<BannerParam>& param) {
    if (name != Ads::AdNetworkName::AdMob || !param) return nullptr;
    auto banner = std::make_shared<AdMob::Banner>(param);
    // Called once the banner is complete and owned by a shared_ptr. The flag is the banner's own,
    // passed by reference so that the call can update it.
    banner->InitBannerPos(banner->b_IsBannerPosInited);
    return banner;
}

std::shared_ptr<Ads::Interstitial> InterstitialFactory::Create(Ads::AdNetworkName name,
                                                               const std::shared_ptr<InterstitialParam>& param) {
    if (name != Ads::AdNetworkName::AdMob || !param) return nullptr;
    return std::make_shared<AdMob::Interstitial>(param);
}

std::shared_ptr<Ads::Reward> RewardFactory::Create(Ads::AdNetworkName name, const std::shared_ptr<RewardParam>& param) {
    if (name != Ads::AdNetworkName::AdMob || !param) return nullptr;
    return std::make_shared<AdMob::Reward>(param);
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
