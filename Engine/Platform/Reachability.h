#pragma once

#include <optional>
#include <span>
#include <string>

namespace Engine {

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// How the machine can reach the internet, judged from its network interfaces: a non-loopback
// interface that is up and running with an IPv4 or IPv6 address counts as the local network; a
// mobile-broadband one ("wwan*") alone counts as carrier data. This says nothing about whether a
// server answers, only whether a route could exist. Any thread; asks the system on each call.
class Reachability {
public:
    static NetworkReachability Get();
    // Tests (and an airplane-mode switch): a fixed answer; nullopt returns to the interfaces.
    static void SetOverride(std::optional<NetworkReachability> reachability);

    struct Interface {
        std::string Name;
        bool Up = false;
        bool Running = false;
        bool Loopback = false;
        bool HasInternetAddress = false;  // an AF_INET or AF_INET6 entry
    };
    // The classification alone, for tests. A local network wins over carrier data.
    static NetworkReachability Classify(std::span<const Interface> interfaces);
};

}  // namespace Engine
