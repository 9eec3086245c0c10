#pragma once

#include <optional>
#include <string>

// The consent calls of the mediated networks' adapters. Each records the call (AdCallLog:
// "AdColony.SetGDPRRequired(true)") and keeps the last value, which the house-ad server would
// forward with every mediated request. Frame-loop thread only.
namespace Sdk::Ads::Mediation {

class AdColony {
public:
    static void SetGDPRRequired(bool required);
    static void SetGDPRConsentString(const std::string& consent);
    static std::optional<bool> GetGDPRRequired();
    static std::optional<std::string> GetGDPRConsentString();
};

class AppLovin {
public:
    static void SetHasUserConsent(bool consent);
    static std::optional<bool> GetHasUserConsent();
};

class IronSource {
public:
    static void SetConsent(bool consent);
    static std::optional<bool> GetConsent();
};

class Tapjoy {
public:
    static void SetUserConsent(const std::string& consent);
    static std::optional<std::string> GetUserConsent();
};

class EngineAds {
public:
    static void SetGDPRConsentMetaData(bool consent);
    static std::optional<bool> GetGDPRConsentMetaData();
};

}  // namespace Sdk::Ads::Mediation
