/*
 * Gives the mediated networks one virtual consent call, so that MediationHub can drive them all
 * through AdSource pointers without knowing their adapters. Each subclass overrides that call
 * alone.
 */
#pragma once

#include <string>

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob::Mediation {

// One mediated network's consent adapter.
class AdSource {
public:
    // Virtual because MediationHub deletes the concrete sources through unique_ptr<AdSource>.
    virtual ~AdSource() = default;
    // Empty rather than pure: a source that does not override it ignores consent.
    virtual void SetGDPRConsent(bool /*isGDPRApplicable*/, bool /*isConsent*/) {}

protected:
    // Text form for adapters that take a string: true gives "1", false "0".
    static std::string IsConsentToString(bool isConsent) { return isConsent ? "1" : "0"; }
};

class AdColony final : public AdSource {
public:
    void SetGDPRConsent(bool isGDPRApplicable, bool isConsent) override;
};
class AppLovin final : public AdSource {
public:
    void SetGDPRConsent(bool isGDPRApplicable, bool isConsent) override;
};
// Its adapter takes no consent call.
class InMobi final : public AdSource {
public:
    void SetGDPRConsent(bool, bool) override {}
};
class IronSource final : public AdSource {
public:
    void SetGDPRConsent(bool isGDPRApplicable, bool isConsent) override;
};
class Tapjoy final : public AdSource {
public:
    void SetGDPRConsent(bool isGDPRApplicable, bool isConsent) override;
};
class EngineAds final : public AdSource {
public:
    void SetGDPRConsent(bool isGDPRApplicable, bool isConsent) override;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob::Mediation
