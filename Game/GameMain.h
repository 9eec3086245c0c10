#pragma once

#include "BaseLib/Framework/App/Main.h"

namespace Vunel::Game {

// The game's main controller: the app-lifecycle component of the framework, plus, at every
// Initialized, letterboxing of the main camera on screens narrower (portrait) or wider
// (landscape) than the designed shape, and sound switched back on, so every start of the app
// begins unmuted.
class GameMain final : public BaseLib::Framework::Main {
public:
    static constexpr const char* c_IsMuteKey = "Vunel.BaseLib.Framework.Config.IsMute";

    void HandleInitializedState() override;

    // The screen shape that needs letterboxing: portrait thinner than 9:16, or landscape-left
    // wider than 16:9.
    static bool CanUse();

private:
    static void InitCamera();
    static void InitAudioConfig();
};

}  // namespace Vunel::Game
