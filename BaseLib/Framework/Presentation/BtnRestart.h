#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// The button that starts the next level (from Initialized or Upgrade) or ends a lost level
// (Lost). When an interstitial may show, it shows it and changes the state only when an
// interstitial closes; every restart button reacts to every close, and the state it finds then
// decides whether anything happens.
class BtnRestart final : public Engine::Behaviour {
public:
    void Awake() override;

    void BtnRestart_Click();
    void ChangeGameState();
    void AdHub_InterstitilaClosed();
};

}  // namespace Vunel::BaseLib::Framework
