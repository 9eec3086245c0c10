#pragma once

#include <string>

#include "BaseLib/Framework/Business/BannerStop.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework::UI {

// The privacy button: settles the consent record when the scene starts (the online GDPR test,
// then the dialog when GDPR applies) and starts the ads; a click opens the dialog again and
// reloads the ads. When the test cannot run (offline) nothing is stored: consent counts as
// missing for this run and the test runs again at the next start.
class BtnPrivacy final : public Engine::Behaviour {
public:
    static constexpr const char* c_UrlVariable = "FUSERELAY_PRIVACY_URL";
    static constexpr const char* c_DefaultPrivacyPolicyUrl = "https://vunel.example/privacy/";

    Engine::Ref<Business::BannerStop> BannerStop;
    // The maker's privacy-policy page (a setting; the environment variable overrides it).
    std::string PrivacyPolicyUrl = c_DefaultPrivacyPolicyUrl;

    void Start() override;
    // Ignored while the start-up or an earlier dialog is still running.
    void BtnPrivacy_Click();

    bool IsBusy() const { return m_Busy; }

private:
    static Engine::Task<void> SettleConsent(Engine::Ref<BtnPrivacy> self);
    static Engine::Task<void> DialogRoutine(Engine::Ref<BtnPrivacy> self);
    std::string GetPrivacyPolicyUrl() const;
    void InitAds();

    bool m_Busy = false;
};

}  // namespace Vunel::BaseLib::Framework::UI
