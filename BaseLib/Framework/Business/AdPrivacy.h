#pragma once

namespace Vunel::BaseLib::Framework::Business {

// The user's privacy choice for ads: does GDPR apply, is the user below the consent age, does the
// user consent to personalised ads. Each write is stored at once in Config.dat under its key
// (bool values), which are also the consent dialog's section ids. Frame-loop thread only.
class AdPrivacy {
public:
    static constexpr const char* c_IsGDPRGDPRApplicable = "IsGDPRGDPRApplicable";
    static constexpr const char* c_GDPRIsBelowConsentAge = "GDPRIsBelowConsentAge";
    static constexpr const char* c_GDPRIsUserConsent = "GDPRConsent";

    static AdPrivacy& GetSingleton();

    // True only when Config.dat holds all three keys as bools; the fields are then read from it.
    // Otherwise the fields keep their values.
    bool HasConfigured();

    bool IsGDPRApplicable() const { return m_IsGDPRApplicable; }
    void SetIsGDPRApplicable(bool value);
    bool IsBelowConsentAge() const { return m_IsBelowConsentAge; }
    void SetIsBelowConsentAge(bool value);
    bool IsUserConsent() const { return m_IsUserConsent; }
    void SetIsUserConsent(bool value);
    // Not below the consent age, and GDPR does not apply or the user consents.
    bool IsConsent() const { return !m_IsBelowConsentAge && (!m_IsGDPRApplicable || m_IsUserConsent); }

    // When the online test could not run: for this run GDPR is taken to apply and consent to be
    // missing, and nothing is stored, so the test runs again at the next start.
    void AssumeUndeterminedForThisRun();

private:
    AdPrivacy() = default;

    bool m_IsGDPRApplicable = false;
    bool m_IsBelowConsentAge = false;
    bool m_IsUserConsent = true;
};

}  // namespace Vunel::BaseLib::Framework::Business
