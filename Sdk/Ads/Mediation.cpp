/*
 * Keeps the latest consent value for each ad network in one shared Values object. Every setter
 * first writes the call with its argument to AdCallLog and then overwrites the stored value, so
 * the log holds the sequence of calls while the getters show only the last one. The networks are
 * independent: setting one leaves the others as they were.
 */
#include "Sdk/Ads/Mediation.h"

#include "Engine/Core/StateReset.h"
#include "Sdk/Ads/AdCallLog.h"

namespace Sdk::Ads::Mediation {

namespace {
// An empty optional means the setter has not been called since the last reset, which differs from
// an explicit false or an empty string. Callers should test for a value before reading it.
struct Values {
    std::optional<bool> adColonyRequired;
    std::optional<std::string> adColonyConsent;
    std::optional<bool> appLovin;
    std::optional<bool> ironSource;
    std::optional<std::string> tapjoy;
    std::optional<bool> engineAds;
};
Values& State() {
    static Values s_Values;
    return s_Values;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] { State() = Values{}; }};
// Spells the flag out for the log, as in "IronSource.SetConsent(false)"; the log text depends on
// this exact form.
const char* Text(bool value) { return value ? "true" : "false"; }
}  // namespace

void AdColony::SetGDPRRequired(bool required) {
    AdCallLog::Record(std::string("AdColony.SetGDPRRequired(") + Text(required) + ")");
    State().adColonyRequired = required;
}
void AdColony::SetGDPRConsentString(const std::string& consent) {
    AdCallLog::Record("AdColony.SetGDPRConsentString(" + consent + ")");
    State().adColonyConsent = consent;
}
std::optional<bool> AdColony::GetGDPRRequired() { return State().adColonyRequired; }
std::optional<std::string> AdColony::GetGDPRConsentString() { return State().adColonyConsent; }

void AppLovin::SetHasUserConsent(bool consent) {
    AdCallLog::Record(std::string("AppLovin.SetHasUserConsent(") + Text(consent) + ")");
    State().appLovin = consent;
}
std::optional<bool> AppLovin::GetHasUserConsent() { return State().appLovin; }

void IronSource::SetConsent(bool consent) {
    AdCallLog::Record(std::string("IronSource.SetConsent(") + Text(consent) + ")");
    State().ironSource = consent;
}
std::optional<bool> IronSource::GetConsent() { return State().ironSource; }

void Tapjoy::SetUserConsent(const std::string& consent) {
    AdCallLog::Record("Tapjoy.SetUserConsent(" + consent + ")");
    State().tapjoy = consent;
}
std::optional<std::string> Tapjoy::GetUserConsent() { return State().tapjoy; }

void EngineAds::SetGDPRConsentMetaData(bool consent) {
    AdCallLog::Record(std::string("EngineAds.SetGDPRConsentMetaData(") + Text(consent) + ")");
    State().engineAds = consent;
}
std::optional<bool> EngineAds::GetGDPRConsentMetaData() { return State().engineAds; }

}  // namespace Sdk::Ads::Mediation
