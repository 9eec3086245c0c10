/*
 * Ties the lane container set on this component to a model that reacts to game-state changes,
 * subscribed from Awake until OnDestroy.
 */
#pragma once

#include "BaseLib/Framework/App/Generic/Controller.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Game/DirectorM.h"

namespace Vunel::Game {

class DirectorC final : public BaseLib::Framework::Generic::GameStateRoleController<DirectorM> {
public:
    Engine::Ref<Engine::Transform> FireSwimlanesTrans;

    void Awake() override;
    void OnDestroy() override;
    void InitModel() override;
};

}  // namespace Vunel::Game
