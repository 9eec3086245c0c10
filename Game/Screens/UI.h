#pragma once

#include "BaseLib/Framework/Presentation/UICanvas.h"

namespace Vunel::Game {
inline namespace Screens {

// The game's UI canvas: the framework's canvas as it is. Create it before LevelC, so that its
// subscription (and with it the panels' display) comes first on every state change.
class UI final : public BaseLib::Framework::UICanvas {};

}  // namespace Screens
}  // namespace Vunel::Game
