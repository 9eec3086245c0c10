#pragma once

#include <cstdint>

namespace Vunel::Game {

// Shared by blocks and groups. None is the type's default and never assigned by the game.
enum class BurningState : std::int32_t {
    None = 0,
    WaitingToBurn = 1,
    Burning = 2,
    Burned = 3,
};

}  // namespace Vunel::Game
