#pragma once

#include "BaseLib/Framework/App/GameStateHandlers.h"

namespace Vunel::BaseLib::Framework {

// Plain model bases, owned by the controller that creates them.
class Model {
public:
    virtual ~Model() = default;

protected:
    Model() = default;
};

// A model that does not follow the game state (blocks, groups, lanes).
class RoleModel : public Model {
protected:
    RoleModel() = default;
};

// A model that receives the game states its controller forwards; every hook is empty.
class GameStateModel : public Model, public IGameStateHandler, public IGameStateCompleted {
public:
    VUNEL_EMPTY_GAME_STATE_HOOKS

protected:
    GameStateModel() = default;
};

class GameStateRoleModel : public GameStateModel {
protected:
    GameStateRoleModel() = default;
};

}  // namespace Vunel::BaseLib::Framework
