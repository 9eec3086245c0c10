/*
 * Turns the scene's records into a filled AdNetworkLoader. The records are checked and given their
 * remote order, then sorted and built one after another with a wait between them. The coroutines
 * take the records by value, so the list survives each suspension, but the parameter records
 * inside are shared: callbacks written here are visible to their other holders.
 */
#include "BaseLib/Framework/Business/Ads/AdScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "BaseLib/Framework/Business/Ads/AdNetwork.h"
#include "BaseLib/Framework/Business/Ads/RemoteOrder.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

namespace {
constexpr float kBuildWait = 0.001f;  // scaled seconds: the next network comes a frame later
}

bool AdScheduler::IsAdNetworkParamsValid(std::vector<AdNetworkParam>& records) {
    if (records.empty()) return false;
    const auto orders = RemoteOrder::GetOrders(records);
    // Orders are matched to records by index, so a missing or shorter list makes the whole set
    // invalid.
    if (!orders || orders->size() != records.size()) return false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto name = records[i].AdNetworkName;
        const auto same = std::count_if(records.begin(), records.end(),
                                        [name](const AdNetworkParam& r) { return r.AdNetworkName == name; });
        // The count includes the record itself: a unique name gives 1, two AdMob records give 2
        // and are refused. Orders written before the refusal stay in the list.
        if (same != 1) return false;
        records[i].Order = (*orders)[i];
    }
    return true;
}

Engine::Task<std::shared_ptr<AdNetworkLoader>> AdScheduler::CreateAdNetworkLoader(
    std::vector<AdNetworkParam> records, std::shared_ptr<AdEventParam> eventParam) {
    if (!IsAdNetworkParamsValid(records) || !eventParam) co_return nullptr;
    co_return co_await CreateAdNetworks(std::move(records), std::move(eventParam));
}

Engine::Task<std::shared_ptr<AdNetworkLoader>> AdScheduler::CreateAdNetworks(std::vector<AdNetworkParam> records,
                                                                             std::shared_ptr<AdEventParam> eventParam) {
    co_await Engine::Tasks::Delay(kBuildWait);
    // Orders 2, 1, 2 build the second record first, then the first and the third.
    auto loader = std::make_shared<AdNetworkLoader>();
    // At most nine records; a stable sort makes equal orders keep the scene's order.
    std::stable_sort(records.begin(), records.end(),
                     [](const AdNetworkParam& a, const AdNetworkParam& b) { return a.Order < b.Order; });
    for (AdNetworkParam& record : records) {
        // Checked before the writes below, which dereference both records.
        if (!record.InterstitialParam || !record.RewardParam)
            throw std::invalid_argument("ad network record " + std::string(ToString(record.AdNetworkName)) +
                                        " has no interstitial or rewarded record");
        // The callbacks must be in place before the factory runs, because the placement
        // constructors read them from the record.
        record.InterstitialParam->Opening = eventParam->InterstitialOpening;
        record.InterstitialParam->Closed = eventParam->InterstitialClosed;
        record.RewardParam->Opening = eventParam->RewardOpening;
        record.RewardParam->Rewarded = eventParam->Rewarded;
        record.RewardParam->Closed = eventParam->RewardClosed;
        std::unique_ptr<AdNetwork> network = AdNetworkFactory::Create(record);
        if (network) loader->SplitAdNetwork(network.get());
        // Also runs after the last network: three networks mean four waits, counting the one
        // before the loader is made.
        co_await Engine::Tasks::Delay(kBuildWait);
    }
    co_return loader;
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
