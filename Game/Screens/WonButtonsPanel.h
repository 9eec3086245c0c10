#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::Game {
inline namespace Screens {

// Marks the object holding the end-of-level buttons (start and reward), which the screen body
// hides while a picture flies and brings back when it has landed.
class WonButtonsPanel final : public Engine::Behaviour {};

}  // namespace Screens
}  // namespace Vunel::Game
