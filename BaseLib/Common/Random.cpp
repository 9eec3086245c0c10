/*
 * Turns single draws from one process-wide Mersenne Twister into a sign.
 */
#include "BaseLib/Common/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "Engine/Core/WallClock.h"

namespace Vunel::BaseLib::Common {

namespace {
std::mt19937& DirectionRandom() {
    static std::mt19937 m_DirectionRandom{static_cast<std::uint32_t>(
        Engine::WallClock::Current().UtcNow().time_since_epoch().count())};
    return m_DirectionRandom;
}
}  // namespace

int Random::Direction() {
    const std::uint32_t next = DirectionRandom()() >> 1;  // non-negative as a signed 32-bit value
    // Masking leaves 0 or 2, so a raw draw of 6 becomes 3, then 2, then +1.
    return static_cast<int>(next & 2u) - 1;
}

}  // namespace Vunel::BaseLib::Common
