/*
 * Settles the user's consent in coroutines and then loads the ads. Start runs SettleConsent, which
 * uses the stored record, asks the online test or hands over to DialogRoutine; a click goes
 * straight to DialogRoutine. m_Busy is up while either runs, and the ads load only after the
 * consent values are written. Both routines are static and hold a Ref, because the button can be
 * destroyed while they wait.
 */
#include "BaseLib/Framework/Business/BtnPrivacy.h"

#include <cstdlib>

#include "BaseLib/Framework/App/Net.h"
#include "BaseLib/Framework/Business/AdHub.h"
#include "BaseLib/Framework/Business/AdPrivacy.h"
#include "Sdk/Consent/ConsentDialog.h"
#include "Sdk/Consent/ConsentService.h"

namespace Vunel::BaseLib::Framework::UI {

using Business::AdPrivacy;
using Sdk::Consent::ConsentState;
using Sdk::Consent::ConsentStore;

void BtnPrivacy::Start() { Behaviour::StartRoutine(SettleConsent(Engine::Ref<BtnPrivacy>(this))); }

void BtnPrivacy::BtnPrivacy_Click() {
    if (m_Busy) return;
    Behaviour::StartRoutine(DialogRoutine(Engine::Ref<BtnPrivacy>(this)));
}

Engine::Task<void> BtnPrivacy::SettleConsent(Engine::Ref<BtnPrivacy> self) {
    self->m_Busy = true;
    AdPrivacy& privacy = AdPrivacy::GetSingleton();
    // A stored record skips both the online test and the dialog, and the ads load at once.
    if (!privacy.HasConfigured()) {
        if (!Net::IsAvailable()) {
            privacy.AssumeUndeterminedForThisRun();
        } else {
            const bool applicable = co_await Sdk::Consent::ConsentService::IsGDPRApplicable();
            // After each wait the button may be gone; the routine then ends without touching it or
            // loading ads.
            if (!self) co_return;
            privacy.SetIsGDPRApplicable(applicable);
            if (!applicable) {
                // Where GDPR does not apply, the record is completed without asking the user.
                privacy.SetIsUserConsent(true);
                privacy.SetIsBelowConsentAge(false);
            } else {
                // DialogRoutine lowers m_Busy and calls InitAds itself, so returning here keeps
                // the ads from being loaded twice.
                co_await DialogRoutine(self);
                co_return;
            }
        }
    }
    self->m_Busy = false;
    self->InitAds();
}

Engine::Task<void> BtnPrivacy::DialogRoutine(Engine::Ref<BtnPrivacy> self) {
    self->m_Busy = true;
    co_await Engine::Tasks::NextFrame();
    if (!self) co_return;
    AdPrivacy& privacy = AdPrivacy::GetSingleton();
    auto dialog = Sdk::Consent::ConsentDialog::Create();
    const bool applicable = privacy.IsGDPRApplicable();
    if (applicable) {
        dialog->AddSection(AdPrivacy::c_GDPRIsUserConsent, "Ads Personalization",
                           "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
                           "receive ads, but they will no longer be tailored toward you.",
                           true);
        dialog->AddSection(AdPrivacy::c_GDPRIsBelowConsentAge, "Is a teenager?", "", true);
        // The stored age answer goes back to No at each opening, so an earlier Yes does not carry
        // over.
        ConsentStore::Set(AdPrivacy::c_GDPRIsBelowConsentAge, ConsentState::No);
    } else {
        dialog->AddPrivacyPolicyLink(self->GetPrivacyPolicyUrl());
    }
    dialog->Show();
    co_await dialog->WaitUntilClosed();
    if (!self) co_return;
    // Without GDPR the dialog held just the policy link, so there are no answers to copy.
    if (applicable) {
        privacy.SetIsUserConsent(ConsentStore::Get(AdPrivacy::c_GDPRIsUserConsent) == ConsentState::Yes);
        privacy.SetIsBelowConsentAge(ConsentStore::Get(AdPrivacy::c_GDPRIsBelowConsentAge) == ConsentState::Yes);
    }
    self->m_Busy = false;
    self->InitAds();
}

std::string BtnPrivacy::GetPrivacyPolicyUrl() const {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(c_UrlVariable); env && *env) return env;
    return PrivacyPolicyUrl;
}

void BtnPrivacy::InitAds() {
    if (Business::BannerStop* stop = BannerStop.Get())
        Business::AdHub::GetSingleton().Load(&AdPrivacy::GetSingleton(), stop);
}

}  // namespace Vunel::BaseLib::Framework::UI
