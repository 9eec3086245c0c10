#pragma once

#include <memory>

#include "BaseLib/Common/PlainSingleton.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Mediation/AdSource.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// Forwards the consent flags to the mediation adapters, in the order AdColony, AppLovin, InMobi,
// IronSource, Tapjoy, EngineAds.
class MediationHub final : public Common::PlainSingleton<MediationHub> {
public:
    void SetAdSourceGDPRConsent(bool isGDPRApplicable, bool isConsent);

private:
    friend class Common::PlainSingleton<MediationHub>;
    MediationHub();

    std::unique_ptr<Mediation::AdSource> m_AdColony;
    std::unique_ptr<Mediation::AdSource> m_AppLovin;
    std::unique_ptr<Mediation::AdSource> m_InMobi;
    std::unique_ptr<Mediation::AdSource> m_IronSource;
    std::unique_ptr<Mediation::AdSource> m_Tapjoy;
    std::unique_ptr<Mediation::AdSource> m_EngineAds;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
