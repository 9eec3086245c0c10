/*
 * Keeps a shared list with one remote int per network name and answers priority questions from it.
 * InitRemoteSettings fills the list and hands it to the remote client, and until it has run
 * GetOrder answers 0. GetOrders asks GetOrder for each record, so both follow the same key match.
 */
#include "BaseLib/Framework/Business/Ads/RemoteOrder.h"

#include <string>

#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// RemoteOrder is reached from AdHub, which the program uses anyway, so this object file (and
// its registration) is always linked.
ENGINE_SCENE_HOOK(BeforeSceneLoad, RemoteOrder::InitRemoteSettings);
const Engine::StateReset RemoteOrder::s_Reset{Engine::ResetStage::Framework, [] { s_RemoteAdOrders.clear(); }};

void RemoteOrder::InitRemoteSettings() {
    // The loop below starts at index 1, so with fewer than two names there is nothing to declare
    // and the client is not asked for.
    if (c_AdNetworkNames.size() < 2) return;
    s_RemoteAdOrders.clear();
    for (std::size_t i = 1; i < c_AdNetworkNames.size(); ++i)
        s_RemoteAdOrders.push_back(MakeRemoteSetting<int>(std::string(c_Pre) + std::string(c_AdNetworkNames[i]), 0));
    auto& client = RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr);
    client.Receive(std::span<const RemoteSettingPtr<int>>(s_RemoteAdOrders));
}

int RemoteOrder::GetOrder(AdNetworkName name) {
    if (name == AdNetworkName::None || s_RemoteAdOrders.empty()) return 0;
    // The key must be built just as InitRemoteSettings built it: a match needs ToString(name) to
    // give the same text as the entry in c_AdNetworkNames.
    const std::string key = std::string(c_Pre) + std::string(ToString(name));
    for (const auto& setting : s_RemoteAdOrders)
        if (setting && setting->GetKey() == key) return setting->GetRemote();
    return 0;
}

std::optional<std::vector<int>> RemoteOrder::GetOrders(std::span<const AdNetworkParam> records) {
    if (records.empty()) return std::nullopt;
    std::vector<int> orders;
    orders.reserve(records.size());
    // A network without a setting still takes its place with a 0, so result i belongs to record i.
    for (const AdNetworkParam& record : records) orders.push_back(GetOrder(record.AdNetworkName));
    return orders;
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
