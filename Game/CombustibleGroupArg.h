#pragma once

namespace Vunel::Game {

// The argument of the group generator: rows of the next group (the lane writes it).
struct CombustibleGroupArg {
    int BlockCount = 0;
};

}  // namespace Vunel::Game
