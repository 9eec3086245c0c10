#pragma once

namespace Vunel::BaseLib::Common {

// A coin flip for directions. One generator, seeded from the wall clock on first use, shared
// without a lock: frame-loop thread only. (Game draws use Engine::Random instead.)
class Random {
public:
    // -1 or +1: bit 1 of the generator's next non-negative 32-bit value, minus 1.
    static int Direction();
};

}  // namespace Vunel::BaseLib::Common
