/*
 * Answers with a forced value when one is set, and otherwise reads the system's interfaces afresh
 * and classifies them. ReadInterfaces gathers the raw address entries into one record per
 * interface name, and Classify, which touches no system state, picks the best route among those
 * records. The override is a single atomic, so it can change while other threads ask.
 */
#include "Engine/Platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <vector>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

// -1 means no override; the enum's values start at 0, so Get tells them apart by sign.
std::atomic<int> g_Override{-1};
const StateReset c_Reset{ResetStage::Modules, [] { g_Override.store(-1); }};

// getifaddrs lists one entry per address (plus link-layer ones); fold them per interface.
std::vector<Reachability::Interface> ReadInterfaces() {
    std::vector<Reachability::Interface> interfaces;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which Classify reports as NotReachable.
    if (getifaddrs(&list) != 0) return interfaces;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        // Looked up anew for each entry, since emplace_back may move the elements and leave an
        // older pointer dangling.
        Reachability::Interface* found = nullptr;
        for (auto& i : interfaces)
            if (i.Name == entry->ifa_name) found = &i;
        if (!found) {
            found = &interfaces.emplace_back();
            found->Name = entry->ifa_name;
        }
        found->Up = found->Up || (entry->ifa_flags & IFF_UP);
        found->Running = found->Running || (entry->ifa_flags & IFF_RUNNING);
        found->Loopback = found->Loopback || (entry->ifa_flags & IFF_LOOPBACK);
        if (entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6))
            found->HasInternetAddress = true;
    }
    freeifaddrs(list);
    return interfaces;
}

}  // namespace

NetworkReachability Reachability::Classify(std::span<const Interface> interfaces) {
    bool carrier = false;
    for (const Interface& i : interfaces) {
        if (!i.Up || !i.Running || i.Loopback || !i.HasInternetAddress) continue;
        // Carrier is only noted, because a later interface may still win: wwan0 then eth0, both
        // usable, gives the local network.
        if (i.Name.starts_with("wwan")) carrier = true;
        else return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::Get() {
    int forced = g_Override.load();
    if (forced >= 0) return static_cast<NetworkReachability>(forced);
    std::vector<Interface> interfaces = ReadInterfaces();
    return Classify(interfaces);
}

void Reachability::SetOverride(std::optional<NetworkReachability> reachability) {
    g_Override.store(reachability ? static_cast<int>(*reachability) : -1);
}

}  // namespace Engine
