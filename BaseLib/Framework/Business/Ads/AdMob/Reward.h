#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/AdMob/ShowWatch.h"
#include "BaseLib/Framework/Business/Ads/FullScreenAd.h"
#include "Sdk/Ads/FullScreenAdObject.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// An AdMob rewarded ad: a fresh SDK object after every close (not ready until reloaded); any
// reward the SDK reports is passed on as 1. A show that never opens is taken as closed after
// ShowWatch's time-out, and the SDK object it was made on is heard no more.
class Reward final : public Ads::Reward {
public:
    explicit Reward(const std::shared_ptr<RewardParam>& param);

    bool IsReady() const override { return m_RewardedAd && m_RewardedAd->IsLoaded(); }
    bool Show() override;
    void Destroy() override {}
    Engine::Task<void> Load() override;
    Engine::Task<void> Request() override;

    const std::shared_ptr<Sdk::Ads::RewardedAd>& GetSdkObject() const { return m_RewardedAd; }

private:
    void CreateRewardedAd();
    void RequestNow();
    void OnSdkClosed();
    void OnShowNeverOpened();
    bool IsCurrent(const Sdk::Ads::RewardedAd* sdkObject) const { return sdkObject == m_RewardedAd.get(); }

    ShowWatch m_ShowWatch;

    std::shared_ptr<Sdk::Ads::RewardedAd> m_RewardedAd;
    // The object that just closed: its close event is still being raised when it is replaced,
    // so it is kept until the next close.
    std::shared_ptr<Sdk::Ads::RewardedAd> m_ShownRewardedAd;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
