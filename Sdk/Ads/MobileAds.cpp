#include "Sdk/Ads/MobileAds.h"

#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/HouseAdServer.h"

namespace Sdk::Ads {

namespace {
int s_InitializeCount = 0;
}

void MobileAds::Initialize(std::function<void()> onComplete) {
    ++s_InitializeCount;
    AdCallLog::Record("MobileAds.Initialize");
    HouseAdServer::BeginInitialize(std::move(onComplete));
}

bool MobileAds::IsInitialized() { return HouseAdServer::IsInitialized(); }

int MobileAds::GetInitializeCount() { return s_InitializeCount; }

void MobileAds::ResetForTests() {
    s_InitializeCount = 0;
    HouseAdServer::Reset();
}

}  // namespace Sdk::Ads
