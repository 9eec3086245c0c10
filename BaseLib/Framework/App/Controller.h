#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// Script-component bases of the framework's controllers.
class Controller : public Engine::Behaviour {
protected:
    Controller() = default;
};

// A controller that does not follow the game state.
class RoleController : public Controller {
protected:
    RoleController() = default;
};

}  // namespace Vunel::BaseLib::Framework
