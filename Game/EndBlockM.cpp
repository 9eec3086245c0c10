/*
 * Marks the block burning and starts its shake only above row offset 0; OnBurnBegin later makes
 * the hidden block visible.
 */
#include "Game/EndBlockM.h"

#include "Engine/Core/GameObject.h"

namespace Vunel::Game {

void EndBlockM::Ignite(int offset) {
    BurningState = Game::BurningState::Burning;
    if (offset > 0) StartIgniteShakeScale(offset);
}

void EndBlockM::OnBurnBegin() {
    if (Engine::Transform* trans = b_ControllerTrans.Get()) trans->GetGameObject()->SetActive(true);
}

}  // namespace Vunel::Game
