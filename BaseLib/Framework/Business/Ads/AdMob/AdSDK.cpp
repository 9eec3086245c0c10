/*
 * Sets up what the AdMob placements share: constructing the object passes on missing consent,
 * starts the SDK and publishes the request that placements fetch through GetAdRequest.
 */
#include "BaseLib/Framework/Business/Ads/AdMob/AdSDK.h"

#include "BaseLib/Framework/Business/AdPrivacy.h"
#include "BaseLib/Framework/Business/Ads/AdMob/MediationHub.h"
#include "Engine/Core/StateReset.h"
#include "Sdk/Ads/MobileAds.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

const Engine::StateReset AdSDK::s_Reset{Engine::ResetStage::Framework, &AdSDK::ResetState};

// Until another AdSDK is built, a placement that requests an ad finds no request and reports a
// failed load.
void AdSDK::ResetState() { s_AdRequest.reset(); }

bool AdSDK::IsConsentMissing() { return Ad::Privacy && !Ad::Privacy->IsConsent(); }

AdSDK::AdSDK(const AdSDKParam* sdkParam) : Ads::AdSDK(sdkParam ? std::string_view(sdkParam->Android) : std::string_view{}) {
    const bool missing = IsConsentMissing();
    // Comes before Initialize so that the adapters have the answer when the SDK starts.
    if (missing) MediationHub::GetSingleton().SetAdSourceGDPRConsent(Ad::Privacy->IsGDPRApplicable(), Ad::Privacy->IsConsent());
    if (b_Id) Sdk::Ads::MobileAds::Initialize([] {});
    auto request = std::make_shared<Sdk::Ads::AdRequest>();
    if (missing) request->AddExtra("npa", "1");
    s_AdRequest = std::move(request);
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
