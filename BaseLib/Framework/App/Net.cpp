/*
 * Asks the platform for its reachability on every call and stores nothing, so two calls in a row
 * may differ.
 */
#include "BaseLib/Framework/App/Net.h"

#include "Engine/Platform/Reachability.h"

namespace Vunel::BaseLib::Framework {

bool Net::IsAvailable() { return Engine::Reachability::Get() != Engine::NetworkReachability::NotReachable; }

bool Net::IsWifiReachable() {
    return Engine::Reachability::Get() == Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace Vunel::BaseLib::Framework
