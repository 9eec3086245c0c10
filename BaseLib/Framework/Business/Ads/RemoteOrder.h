#pragma once

#include <optional>
#include <span>
#include <vector>

#include "BaseLib/Framework/App/RemoteSetting.h"
#include "BaseLib/Framework/Business/AdNetworkParam.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework::Business::Ads {

// The remotely tuned priority of the networks: one int setting "AdOrder_<name>" (default 0) per
// network name, declared before the first scene loads; that declaration creates the shared
// remote client and so starts the run's only fetch.
class RemoteOrder {
public:
    static constexpr const char* c_Pre = "AdOrder_";

    static void InitRemoteSettings();
    // 0 for None, before the settings exist, or when no setting has the name's key.
    static int GetOrder(AdNetworkName name);
    // One order per record, in record order; none for no records.
    static std::optional<std::vector<int>> GetOrders(std::span<const AdNetworkParam> records);

    static const std::vector<RemoteSettingPtr<int>>& GetRemoteAdOrders() { return s_RemoteAdOrders; }

private:
    // Declared again by the before-load hook of the next first load.
    static const Engine::StateReset s_Reset;

    static inline std::vector<RemoteSettingPtr<int>> s_RemoteAdOrders;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
