#pragma once

#include <cstdint>
#include <functional>

namespace Vunel::BaseLib::Framework::Business {

// The hub's five ad callbacks, copied by the scheduler into every network's records.
struct AdEventParam {
    std::function<void()> InterstitialOpening;
    std::function<void()> InterstitialClosed;
    std::function<void()> RewardOpening;
    std::function<void(std::uint32_t)> Rewarded;
    std::function<void()> RewardClosed;
};

}  // namespace Vunel::BaseLib::Framework::Business
