/*
 * Translates one consent decision into the call that each mediation adapter accepts. AdColony and
 * Tapjoy get the text "1" or "0", the others a bool. AdColony alone is also told whether GDPR
 * applies; elsewhere that flag is dropped.
 */
#include "BaseLib/Framework/Business/Ads/AdMob/Mediation/AdSource.h"

#include "Sdk/Ads/Mediation.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob::Mediation {

namespace Adapters = ::Sdk::Ads::Mediation;

// With GDPR applicable and consent refused, the adapter gets true, then "0".
void AdColony::SetGDPRConsent(bool isGDPRApplicable, bool isConsent) {
    Adapters::AdColony::SetGDPRRequired(isGDPRApplicable);
    Adapters::AdColony::SetGDPRConsentString(IsConsentToString(isConsent));
}

void AppLovin::SetGDPRConsent(bool, bool isConsent) { Adapters::AppLovin::SetHasUserConsent(isConsent); }

void IronSource::SetGDPRConsent(bool, bool isConsent) { Adapters::IronSource::SetConsent(isConsent); }

void Tapjoy::SetGDPRConsent(bool, bool isConsent) { Adapters::Tapjoy::SetUserConsent(IsConsentToString(isConsent)); }

void EngineAds::SetGDPRConsent(bool, bool isConsent) { Adapters::EngineAds::SetGDPRConsentMetaData(isConsent); }

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob::Mediation
