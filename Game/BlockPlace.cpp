#include "Game/BlockPlace.h"

#include <cmath>

#include "Game/Shared.h"

namespace Vunel::Game {

float BlockPlace::GetPosY(int elevation) { return Shared::GetFireSwimlanePosY() + static_cast<float>(elevation); }

int BlockPlace::GetElevation(float posY) {
    // nearbyint under the default rounding mode rounds halves to even; std::round would not.
    return static_cast<int>(std::nearbyint(posY - Shared::GetFireSwimlanePosY()));
}

}  // namespace Vunel::Game
