#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/Ad.h"
#include "BaseLib/Framework/Business/Ads/AdParams.h"
#include "Sdk/Ads/AdTypes.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// The AdMob network's SDK object, built once per network build. Its construction tells the
// mediation adapters about missing consent, initialises the SDK for a valid app id and replaces
// the one ad request every AdMob placement sends ("npa" = "1" when consent is missing).
class AdSDK final : public Ads::AdSDK {
public:
    explicit AdSDK(const AdSDKParam* sdkParam);

    static const std::shared_ptr<Sdk::Ads::AdRequest>& GetAdRequest() { return s_AdRequest; }
    // Consent is missing when a record is set and it does not give consent.
    static bool IsConsentMissing();

private:
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static inline std::shared_ptr<Sdk::Ads::AdRequest> s_AdRequest;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
