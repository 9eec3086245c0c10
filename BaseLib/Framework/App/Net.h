#pragma once

namespace Vunel::BaseLib::Framework {

// Whether the device can reach the internet, from the platform's reachability.
class Net {
public:
    // Over carrier data or a local network.
    static bool IsAvailable();
    // Over a local network (Wi-Fi or cable) only.
    static bool IsWifiReachable();
};

}  // namespace Vunel::BaseLib::Framework
