#pragma once

#include "BaseLib/Framework/App/GameStateController.h"

namespace Vunel::BaseLib::Framework {

// The start-up controller: wakes second (after Program), subscribes and so receives Startup at
// once. Its after-load hook moves the game to Initialized once the first scene's components have
// woken, before the first frame; it is the only place that sets Initialized.
class Startup : public GameStateController {
public:
    static constexpr int ExecutionOrder = -1995;

    void Awake() override;
    void OnDestroy() override;

    // Registered as an after-load hook; called by the engine once per first scene load.
    static void SwitchGameStateToInitialized();
};

}  // namespace Vunel::BaseLib::Framework
