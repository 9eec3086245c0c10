/*
 * Checks how a list of network interfaces is reduced to one reachability value, and how an
 * override replaces the value read from the system. Classify works on plain data, so its cases do
 * not depend on the machine running the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Platform/Reachability.h"

namespace {

using Engine::NetworkReachability;
using Engine::Reachability;
using Interface = Reachability::Interface;

TEST(Reachability, ClassifiesInterfaces) {
    // The flags after the name are, in order: up, carrier present, loopback, has an address. This
    // one passes every other condition and is still ignored for being loopback.
    const Interface loopback{"lo", true, true, true, true};
    const Interface ethernet{"eth0", true, true, false, true};
    const Interface unplugged{"eth1", true, false, false, true};  // up, no carrier
    const Interface down{"wlan0", false, false, false, true};
    const Interface noAddress{"eth2", true, true, false, false};
    // Its flags equal those of eth0, so only the name can mark it as carrier data.
    const Interface modem{"wwan0", true, true, false, true};
    struct Case { std::vector<Interface> interfaces; NetworkReachability expected; };
    // The last row lists the modem first, yet the local network wins, so order does not decide.
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{loopback}, NetworkReachability::NotReachable},
        {{loopback, unplugged, down, noAddress}, NetworkReachability::NotReachable},
        {{loopback, ethernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {{loopback, modem}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {{modem, ethernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Reachability::Classify(cases[i].interfaces), cases[i].expected) << "case " << i;
}

TEST(Reachability, OverrideWinsUntilCleared) {
    // The real answer varies by machine, so it is saved for comparison instead of assumed.
    NetworkReachability system = Reachability::Get();
    for (auto forced : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                        NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Reachability::SetOverride(forced);
        EXPECT_EQ(Reachability::Get(), forced);
    }
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::Get(), system);
}

}  // namespace
