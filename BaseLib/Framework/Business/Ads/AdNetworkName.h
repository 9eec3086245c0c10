#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Vunel::BaseLib::Framework::Business::Ads {

// The networks a record can name. The names (spelling included) form the remote order keys.
enum class AdNetworkName : std::int32_t {
    None = 0,
    AdMob = 1,
    EngineAds = 2,
    Tapjoy = 3,
    AppLovin = 4,
    ironSouce = 5,
    AdColony = 6,
    StartApp = 7,
    Fyber = 8,
};

// Every name in value order.
inline constexpr std::array<std::string_view, 9> c_AdNetworkNames{
    "None", "AdMob", "EngineAds", "Tapjoy", "AppLovin", "ironSouce", "AdColony", "StartApp", "Fyber"};

constexpr std::string_view ToString(AdNetworkName name) {
    const auto index = static_cast<std::size_t>(name);
    return index < c_AdNetworkNames.size() ? c_AdNetworkNames[index] : std::string_view{};
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
