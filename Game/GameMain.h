#pragma once

#include "BaseLib/Framework/App/Main.h"

namespace Vunel::Game {

// The game's main controller: the app-lifecycle component of the framework, plus, at every
// Initialized, letterboxing of the main camera on screens narrower (portrait) or wider
// (landscape) than the designed shape, and sound switched back on, so every start of the app
// begins unmuted.
//
// A phone's screen keeps its shape; a desktop window does not. Once Initialized has letterboxed
// the camera, every change of the screen's size decides the letterbox again, from the full
// screen, so a window made taller gets its bars and one made shorter loses them.
class GameMain final : public BaseLib::Framework::Main {
public:
    static constexpr const char* c_IsMuteKey = "Vunel.BaseLib.Framework.Config.IsMute";

    void HandleInitializedState() override;
    void OnEnable() override;
    void OnDisable() override;

    // The screen shape that needs letterboxing: portrait thinner than 9:16, or landscape-left
    // wider than 16:9.
    static bool CanUse();

private:
    static void InitCamera();
    static void InitAudioConfig();
    void Screen_Resized(int width, int height);

    bool m_CameraInitialized = false;
};

}  // namespace Vunel::Game
