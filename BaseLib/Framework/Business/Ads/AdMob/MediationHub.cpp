/*
 * Creates one source per mediated network and hands every consent decision to all of them.
 */
#include "BaseLib/Framework/Business/Ads/AdMob/MediationHub.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

MediationHub::MediationHub()
    : m_AdColony(std::make_unique<Mediation::AdColony>()),
      m_AppLovin(std::make_unique<Mediation::AppLovin>()),
      m_InMobi(std::make_unique<Mediation::InMobi>()),
      m_IronSource(std::make_unique<Mediation::IronSource>()),
      m_Tapjoy(std::make_unique<Mediation::Tapjoy>()),
      m_EngineAds(std::make_unique<Mediation::EngineAds>()) {}

void MediationHub::SetAdSourceGDPRConsent(bool isGDPRApplicable, bool isConsent) {
    // The list holds borrowed pointers; the members keep ownership. The constructor fills all six,
    // so no null check is needed. A new source must be added here too, or it hears no consent.
    for (auto* source : {m_AdColony.get(), m_AppLovin.get(), m_InMobi.get(), m_IronSource.get(), m_Tapjoy.get(),
                         m_EngineAds.get()})
        source->SetGDPRConsent(isGDPRApplicable, isConsent);
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
