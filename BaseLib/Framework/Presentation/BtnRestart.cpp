#include "BaseLib/Framework/Presentation/BtnRestart.h"

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/Business/AdHub.h"

namespace Vunel::BaseLib::Framework {

// Held through the event as an object handler: dropped once the button is destroyed.
void BtnRestart::Awake() { Business::AdHub::InterstitilaClosed.Add(this, &BtnRestart::AdHub_InterstitilaClosed); }

void BtnRestart::BtnRestart_Click() {
    auto& hub = Business::AdHub::GetSingleton();
    if (hub.CanInterstitialShow(false)) {
        // Nothing shown (the second look at the rule said no): the click does nothing.
        hub.ShowInterstitial(false);
        return;
    }
    ChangeGameState();
}

void BtnRestart::AdHub_InterstitilaClosed() { ChangeGameState(); }

void BtnRestart::ChangeGameState() {
    GameStateInfo& info = GameStateInfo::GetSingleton();
    switch (info.GetState()) {
        case GameState::Initialized:
        case GameState::Upgrade: info.Update(GameState::Restart); break;
        case GameState::Lost: info.Update(GameState::Over); break;
        default: break;
    }
}

}  // namespace Vunel::BaseLib::Framework
