#pragma once

#include "BaseLib/Framework/App/GameStateController.h"

namespace Vunel::BaseLib::Framework {

// Supplies the automatic follow-up states, one component in the scene: Restart and Restore move on
// to Ready, Replay to Restore, each from its completion pass, so the follow-up is delivered
// completely inside that pass and the observers after the repeater complete only the new state.
// Upgrade waits for the start button. Quitting the app sets Exit.
class GameStateRepeaterController : public GameStateController {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void RestartStateCompleted() override;
    void RestoreStateCompleted() override;
    void UpgradeStateCompleted() override;
    void ReplayStateCompleted() override;
};

}  // namespace Vunel::BaseLib::Framework
