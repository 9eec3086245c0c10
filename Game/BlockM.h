#pragma once

#include "BaseLib/Framework/App/Model.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Game/BurningState.h"

namespace Vunel::Game {

// The model of one block on one row of its lane. Every visual step checks the block's
// transform and does nothing without it.
class BlockM : public BaseLib::Framework::RoleModel {
public:
    int Elevation = 0;
    Game::BurningState BurningState = Game::BurningState::WaitingToBurn;

    // Sets the row and moves the block onto it at once.
    void SetElevation(int elevation);
    void SetPosY();

    virtual void Ignite(int offset);
    virtual void OnIgniteBegin() {}
    virtual void OnBurnBegin() {}
    virtual void OnIgniteCompleted() {}

    // Waits offset rows of fire (0.4 s each), then OnIgniteBegin; 0.2 s later OnBurnBegin and a
    // 0.4 s scale shake; OnIgniteCompleted when the shake ends. So a block's steps run as the
    // climbing fire arrives at its row.
    void StartIgniteShakeScale(int offset);

    Engine::Transform* GetControllerTrans() const { return b_ControllerTrans.Get(); }

protected:
    explicit BlockM(Engine::Transform* controllerTrans) : b_ControllerTrans(controllerTrans) {}

    Engine::Ref<Engine::Transform> b_ControllerTrans;
};

}  // namespace Vunel::Game
