#pragma once

#include <memory>
#include <vector>

#include "BaseLib/Framework/Business/AdEventParam.h"
#include "BaseLib/Framework/Business/AdNetworkParam.h"
#include "BaseLib/Framework/Business/Ads/AdNetworkLoader.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// Builds the networks of one hub load: checks the records (non-empty, names unique), writes
// each record's remote order, sorts by it (equal orders keep scene order), copies the hub's
// callbacks into the full-screen records and builds one network per frame (1 ms of scaled
// time between them), handing each to a new AdNetworkLoader.
class AdScheduler {
public:
    // Writes each record's Order while checking.
    static bool IsAdNetworkParamsValid(std::vector<AdNetworkParam>& records);

    // Null when the records are invalid or there is no event record. A record without an
    // interstitial or rewarded record fails the task (std::invalid_argument); networks built
    // before it have already given their banners to the banner loader.
    static Engine::Task<std::shared_ptr<AdNetworkLoader>> CreateAdNetworkLoader(
        std::vector<AdNetworkParam> records, std::shared_ptr<AdEventParam> eventParam);

private:
    static Engine::Task<std::shared_ptr<AdNetworkLoader>> CreateAdNetworks(std::vector<AdNetworkParam> records,
                                                                           std::shared_ptr<AdEventParam> eventParam);
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
