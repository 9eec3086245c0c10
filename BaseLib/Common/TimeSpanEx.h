#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Vunel::BaseLib::Common {

// A time span counted in ticks of 100 ns, the resolution records store.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class TimeSpanEx {
public:
    // The span of multiplicand's ticks times multiplier; the 64-bit product wraps around.
    static TimeSpan Multiply(TimeSpan multiplicand, std::uint32_t multiplier) {
        return TimeSpan{static_cast<std::int64_t>(static_cast<std::uint64_t>(multiplicand.count()) * multiplier)};
    }
};

}  // namespace Vunel::BaseLib::Common
