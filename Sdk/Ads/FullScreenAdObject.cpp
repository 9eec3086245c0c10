/*
 * Carries interstitial and rewarded ads through load, show and dismissal, logging each step before
 * its event is raised. LoadAd gets an outcome from the house-ad server and Complete receives it
 * later; Show then hands a loaded ad to FullScreenPresenter, which calls back through the Deliver
 * methods. The two concrete classes differ in kind, name and whether DeliverReward does anything.
 */
#include "Sdk/Ads/FullScreenAdObject.h"

#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/AdSerial.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace Sdk::Ads {

FullScreenAdObject::FullScreenAdObject(AdKind kind, std::string unitId, const char* typeName)
    : m_Kind(kind), m_UnitId(std::move(unitId)), m_TypeName(typeName), m_Serial(Detail::NextSerial()) {
    AdCallLog::Record(Name() + ".Create(" + m_UnitId + ")");
}

std::string FullScreenAdObject::Name() const { return std::string(m_TypeName) + "#" + std::to_string(m_Serial); }

void FullScreenAdObject::LoadAd(const AdRequest& request) {
    AdCallLog::Record(Name() + ".LoadAd(" + request.DescribeExtras() + ")");
    if (m_Destroyed) return;
    if (m_Loading) {
        AdCallLog::Record(Name() + ".LoadAd ignored: a load is in flight");
        return;
    }
    std::weak_ptr<FullScreenAdObject> self = weak_from_this();
    // Without a shared_ptr owner the callback could never lock the object, so m_Loading would stay
    // set and block later loads.
    if (self.expired()) return;
    m_Loading = true;
    const HouseAdServer::Decision decision = HouseAdServer::DecideLoad(m_Kind, m_UnitId);
    HouseAdServer::Deliver(decision.DueTime, [self, outcome = static_cast<int>(decision.Outcome)] {
        if (auto ad = self.lock()) ad->Complete(outcome);
    });
}

void FullScreenAdObject::Complete(int outcome) {
    // Cleared before the events, so a handler may call LoadAd again at once, for instance to
    // retry.
    m_Loading = false;
    if (m_Destroyed) return;
    const auto result = static_cast<AdOutcome>(outcome);
    if (result == AdOutcome::Fill) {
        m_Loaded = true;
        m_LoadedAt = HouseAdServer::Now();
        AdCallLog::Record(Name() + ".OnAdLoaded");
        OnAdLoaded.Raise();
        return;
    }
    const AdError error = ToLoadError(result);
    AdCallLog::Record(Name() + ".OnAdFailedToLoad(" + ToString(error.Code) + ")");
    OnAdFailedToLoad.Raise(error);
}

// Expiry is worked out on each call, with no timer: with a limit of 60, an ad loaded at 100 counts
// as loaded until just before 160.
bool FullScreenAdObject::IsLoaded() const {
    return m_Loaded && !m_Destroyed &&
           HouseAdServer::Now() - m_LoadedAt < static_cast<double>(HouseAdServer::GetConfig().FullScreenExpiry);
}

void FullScreenAdObject::Show() {
    AdCallLog::Record(Name() + ".Show");
    if (!IsLoaded() || FullScreenPresenter::IsShowing()) return;
    // The ad is spent before the silent-failure check, so such a Show uses it up and raises no
    // event.
    m_Loaded = false;
    if (HouseAdServer::GetConfig().ShowFailsSilently) return;
    FullScreenPresenter::Begin(shared_from_this());
}

void FullScreenAdObject::Destroy() {
    AdCallLog::Record(Name() + ".Destroy");
    m_Destroyed = true;
    m_Loaded = false;
}

void FullScreenAdObject::DeliverOpening() {
    AdCallLog::Record(Name() + ".OnAdOpening");
    OnAdOpening.Raise();
}

void FullScreenAdObject::DeliverDismissed(bool rewardEarned) {
    if (rewardEarned) DeliverReward();
    AdCallLog::Record(Name() + ".OnAdClosed");
    OnAdClosed.Raise();
}

InterstitialAd::InterstitialAd(std::string unitId)
    : FullScreenAdObject(AdKind::Interstitial, std::move(unitId), "InterstitialAd") {}

RewardedAd::RewardedAd(std::string unitId) : FullScreenAdObject(AdKind::Rewarded, std::move(unitId), "RewardedAd") {}

void RewardedAd::DeliverReward() {
    AdReward reward;
    reward.Amount = HouseAdServer::GetConfig().RewardAmount;
    // The log drops the fraction while the event keeps it: 2.5 is logged as 2.
    AdCallLog::Record(Name() + ".OnUserEarnedReward(" + std::to_string(static_cast<long long>(reward.Amount)) + ")");
    OnUserEarnedReward.Raise(reward);
}

}  // namespace Sdk::Ads
