#include "BaseLib/Framework/Presentation/FollowUpPanels.h"

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

namespace {

// Teardown (scene end, quit) also disables the panel; that is not the player closing it, and
// publishing a state then would run the game on while its objects are being destroyed.
void FollowUp(const Engine::Behaviour& panel, GameState whileIn, GameState next) {
    if (panel.IsDestroyRequested()) return;
    GameStateInfo& info = GameStateInfo::GetSingleton();
    if (info.GetState() == whileIn) info.Update(next);
}

}  // namespace

void LostPanel::OnDisable() { FollowUp(*this, GameState::Lost, GameState::Over); }

void LostPanel::BtnClose_Click() { GetGameObject()->SetActive(false); }

void OverPanel::OnDisable() { FollowUp(*this, GameState::Over, GameState::Restore); }

void OverPanel::BtnRestore_Click() { GetGameObject()->SetActive(false); }

void AccomplishedPanel::BtnReplay_Click() { GameStateInfo::GetSingleton().Update(GameState::Replay); }

}  // namespace Vunel::BaseLib::Framework
