#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/FullScreenAd.h"
#include "Sdk/Ads/FullScreenAdObject.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// An AdMob interstitial: the SDK object is created at the first request and reused, reloaded
// after every show.
class Interstitial final : public Ads::Interstitial {
public:
    explicit Interstitial(const std::shared_ptr<InterstitialParam>& param) : Ads::Interstitial(param) {}

    bool IsReady() const override { return m_Interstitial && m_Interstitial->IsLoaded(); }
    bool Show() override;
    void Destroy() override;
    Engine::Task<void> Load() override;
    Engine::Task<void> Request() override;

    const std::shared_ptr<Sdk::Ads::InterstitialAd>& GetSdkObject() const { return m_Interstitial; }

private:
    void RequestNow();

    std::shared_ptr<Sdk::Ads::InterstitialAd> m_Interstitial;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
