/*
 * Implements the AdMob full-screen placements on top of SDK objects whose events are passed on to
 * the placement's own callbacks. An interstitial keeps a single SDK object and loads it again,
 * while a reward replaces its object after each close. In both, Request hands RequestNow to the
 * shared routine, and Show works only once IsReady() holds.
 */
#include "BaseLib/Framework/Business/Ads/AdMob/AdSDK.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Interstitial.h"
#include "BaseLib/Framework/Business/Ads/AdMob/PlacementRoutines.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Reward.h"
#include "Engine/Core/Log.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// The SDK objects are owned by their placement, so their handlers may hold the placement raw.

Engine::Task<void> Interstitial::Load() { return LoadRoutine(std::static_pointer_cast<Interstitial>(shared_from_this())); }
Engine::Task<void> Interstitial::Request() {
    return RequestRoutine(std::static_pointer_cast<Interstitial>(shared_from_this()), &Interstitial::RequestNow);
}

void Interstitial::RequestNow() {
    // The handlers are attached only when the object is created, so repeated requests do not
    // report one event several times.
    if (!m_Interstitial && b_Id) {
        m_Interstitial = std::make_shared<Sdk::Ads::InterstitialAd>(*b_Id);
        m_Interstitial->OnAdLoaded.Add([this] { OnLoadSuccess(this); });
        m_Interstitial->OnAdFailedToLoad.Add([this](const Sdk::Ads::AdError&) { OnLoadFailed(this); });
        m_Interstitial->OnAdOpening.Add([this] { OnOpening(this); });
        m_Interstitial->OnAdClosed.Add([this] { OnClosed(this); });
    }
    const auto& request = AdSDK::GetAdRequest();
    if (!m_Interstitial || !request) {
        OnLoadFailed(this);
        return;
    }
    b_IsRequesting = true;
    m_Interstitial->LoadAd(*request);
}

bool Interstitial::Show() {
    if (!IsReady()) return false;
    m_Interstitial->Show();
    return true;
}

void Interstitial::Destroy() {
    if (m_Interstitial) m_Interstitial->Destroy();
}

// The base constructor has to set b_Id first, because CreateRewardedAd does nothing without an id.
Reward::Reward(const std::shared_ptr<RewardParam>& param) : Ads::Reward(param) { CreateRewardedAd(); }

void Reward::CreateRewardedAd() {
    if (!b_Id) return;
    m_RewardedAd = std::make_shared<Sdk::Ads::RewardedAd>(*b_Id);
    // Only the current object is heard: one whose show was given up may still wake.
    const Sdk::Ads::RewardedAd* sdk = m_RewardedAd.get();
    m_RewardedAd->OnAdOpening.Add([this, sdk] {
        if (!IsCurrent(sdk)) return;
        // An ad that opened must not be taken later for one that never did.
        m_ShowWatch.Settle();
        OnOpening(this);
    });
    m_RewardedAd->OnAdClosed.Add([this, sdk] {
        if (IsCurrent(sdk)) OnSdkClosed();
    });
    m_RewardedAd->OnUserEarnedReward.Add([this, sdk](const Sdk::Ads::AdReward&) {
        // Passes 1 whatever reward the SDK reports.
        if (IsCurrent(sdk)) OnRewarded(1);
    });
    m_RewardedAd->OnAdLoaded.Add([this, sdk] {
        if (IsCurrent(sdk)) OnLoadSuccess(this);
    });
    m_RewardedAd->OnAdFailedToLoad.Add([this, sdk](const Sdk::Ads::AdError&) {
        if (IsCurrent(sdk)) OnLoadFailed(this);
    });
}

void Reward::OnSdkClosed() {
    m_ShowWatch.Settle();
    // This can run inside the old object's own OnAdClosed handler, so the object is kept alive
    // here rather than released in the middle of its event. It stays until the next close replaces
    // it, and its further events are ignored because it is no longer current.
    m_ShownRewardedAd = std::move(m_RewardedAd);
    // Comes before OnClosed so that a listener that starts a new load at once finds the fresh
    // object.
    CreateRewardedAd();
    OnClosed(this);
}

void Reward::OnShowNeverOpened() {
    Engine::Debug::LogWarning("Rewarded ad " + b_Id.value_or("") + ": shown, but it never opened; taken as closed");
    // Takes the normal close path, so the object is replaced and the listeners still hear a close.
    OnSdkClosed();
}

Engine::Task<void> Reward::Load() { return LoadRoutine(std::static_pointer_cast<Reward>(shared_from_this())); }
Engine::Task<void> Reward::Request() {
    return RequestRoutine(std::static_pointer_cast<Reward>(shared_from_this()), &Reward::RequestNow);
}

void Reward::RequestNow() {
    const auto& request = AdSDK::GetAdRequest();
    // The rewarded object is not created here: it exists since construction or the last close.
    if (!request || !b_Id || !m_RewardedAd) {
        OnLoadFailed(this);
        return;
    }
    b_IsRequesting = true;
    m_RewardedAd->LoadAd(*request);
}

bool Reward::Show() {
    if (!IsReady()) return false;
    m_RewardedAd->Show();
    // Covers a show that the SDK accepted but never opened, which would otherwise produce no close
    // event to continue from.
    m_ShowWatch.Begin([this] { OnShowNeverOpened(); });
    return true;
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
