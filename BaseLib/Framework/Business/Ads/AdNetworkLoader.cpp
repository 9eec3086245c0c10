/*
 * Sorts the placements of each network by kind and forwards load, show and destroy calls to the
 * loader of that kind. Banners go to the shared BannerLoader, the rest to two loaders owned here.
 * Split the networks first and call Load afterwards.
 */
#include "BaseLib/Framework/Business/Ads/AdNetworkLoader.h"

#include "BaseLib/Framework/Business/Ads/AdNetwork.h"
#include "BaseLib/Framework/Business/Ads/BannerLoader.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

AdNetworkLoader::AdNetworkLoader()
    : m_InterstitialLoader(InterstitialLoader::Create()), m_RewardLoader(RewardLoader::Create()) {}

void AdNetworkLoader::SplitAdNetwork(AdNetwork* network) {
    if (!network) return;
    BannerLoader::GetSingleton().SplitAdNetwork(network);
    m_InterstitialLoader->SplitAdNetwork(network);
    m_RewardLoader->SplitAdNetwork(network);
}

void AdNetworkLoader::Load() {
    BannerLoader::GetSingleton().Load();
    // Starts the rotation only if two banners are held by now, so the splits must come first.
    BannerLoader::GetSingleton().Update();
    m_InterstitialLoader->Load();
    m_RewardLoader->Load();
}

bool AdNetworkLoader::IsInterstitialReady() const {
    const auto& ad = m_InterstitialLoader->GetWorkingAd();
    return ad && ad->IsReady();
}

bool AdNetworkLoader::IsRewardReady() const {
    const auto& ad = m_RewardLoader->GetWorkingAd();
    return ad && ad->IsReady();
}

bool AdNetworkLoader::ShowInterstitial() {
    const auto& ad = m_InterstitialLoader->GetWorkingAd();
    // False means either that there is no working ad or that the ad refused to show.
    return ad && ad->Show();
}

bool AdNetworkLoader::ShowReward() {
    const auto& ad = m_RewardLoader->GetWorkingAd();
    return ad && ad->Show();
}

void AdNetworkLoader::DestroyAllAds() {
    // Goes to the shared loader, so it is not limited to the banners of this build.
    BannerLoader::GetSingleton().Destroy();
    m_InterstitialLoader->Destroy();
    m_RewardLoader->Destroy();
}

void InterstitialLoader::SplitAdNetwork(AdNetwork* adNetwork) {
    // A network may lack this placement; the base step runs either way.
    if (adNetwork && adNetwork->Interstitial) Hold(adNetwork->Interstitial);
    AdLoader::SplitAdNetwork(adNetwork);
}

void RewardLoader::SplitAdNetwork(AdNetwork* adNetwork) {
    if (adNetwork && adNetwork->Reward) Hold(adNetwork->Reward);
    AdLoader::SplitAdNetwork(adNetwork);
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
