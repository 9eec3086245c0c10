/*
 * Counts and logs calls to Initialize, and leaves the initialisation itself to HouseAdServer.
 */
#include "Sdk/Ads/MobileAds.h"

#include "Engine/Core/StateReset.h"
#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/HouseAdServer.h"

namespace Sdk::Ads {

namespace {
int s_InitializeCount = 0;
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] { s_InitializeCount = 0; }};
}  // namespace

// Repeated calls are counted and logged too, even when initialisation is already running or done.
// One started by an early load bypasses this count.
void MobileAds::Initialize(std::function<void()> onComplete) {
    ++s_InitializeCount;
    AdCallLog::Record("MobileAds.Initialize");
    HouseAdServer::BeginInitialize(std::move(onComplete));
}

bool MobileAds::IsInitialized() { return HouseAdServer::IsInitialized(); }

int MobileAds::GetInitializeCount() { return s_InitializeCount; }

}  // namespace Sdk::Ads
