#pragma once

#include "BaseLib/Framework/Presentation/StatePanel.h"

namespace Vunel::BaseLib::Framework {

// The lost screen. Closing it while the state is Lost moves the game on to Over; the canvas
// hiding it because the state has already left Lost leads nowhere.
class LostPanel : public StatePanel {
public:
    void OnDisable() override;

    // Bound to the close button.
    void BtnClose_Click();
};

// The over screen. Closing it while the state is Over moves the game on to Restore.
class OverPanel : public StatePanel {
public:
    void OnDisable() override;

    // Bound to the restore button.
    void BtnRestore_Click();
};

// The end-of-game screen (never reached by the game's states).
class AccomplishedPanel : public StatePanel {
public:
    void BtnReplay_Click();
    void BtnUpgrade_Click() {}
};

}  // namespace Vunel::BaseLib::Framework
