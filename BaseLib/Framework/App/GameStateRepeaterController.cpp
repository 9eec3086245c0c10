/*
 * Subscribes for the component's lifetime and turns some completed states into the next one by
 * calling Update on the shared holder.
 */
#include "BaseLib/Framework/App/GameStateRepeaterController.h"

namespace Vunel::BaseLib::Framework {

void GameStateRepeaterController::Awake() { Subscribe(); }

void GameStateRepeaterController::OnDestroy() { Unsubscribe(); }

void GameStateRepeaterController::OnApplicationQuit() { GameStateInfo::GetSingleton().Update(GameState::Exit); }

void GameStateRepeaterController::RestartStateCompleted() { GameStateInfo::GetSingleton().Update(GameState::Ready); }

void GameStateRepeaterController::RestoreStateCompleted() { GameStateInfo::GetSingleton().Update(GameState::Ready); }

void GameStateRepeaterController::UpgradeStateCompleted() {}

// Replay reaches Ready in two steps: this sets Restore, whose own completion above then sets
// Ready, nested inside this call.
void GameStateRepeaterController::ReplayStateCompleted() { GameStateInfo::GetSingleton().Update(GameState::Restore); }

}  // namespace Vunel::BaseLib::Framework
