#pragma once

#include <optional>

#include "BaseLib/Framework/App/GameState.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"

namespace Engine {
class GameObject;
class Selectable;
class StateReset;
}

namespace Vunel::BaseLib::Framework {
class CanvasPointerEvent;
}

namespace Vunel::Game {

class LevelC;

// A test driver that plays the game by itself (fuserelay --autoplay), the way a player does: every
// press is a press and a release (one frame later) at a screen position, delivered through the UI
// event system, so it lands on whatever lies on top there. It
// - presses the active start button (BtnRestart) at the start screen and after a won level;
// - closes a full-screen ad once it may be closed (a rewarded one once it has paid out);
// - takes the lost screen's continue offers (BtnRestore, else BtnReward), else gives the level up
//   with BtnRestart;
// - in play, presses an empty point of the field whenever a relay is possible, closing the tap
//   hint first when it shows; otherwise it waits.
// Screens are looked at for c_SettleSeconds (unscaled) before their buttons are pressed.
// Above the last level the aim cannot be reached and a driver that never misses would play one
// level for ever: there it stops relaying after c_EndlessLevelPresses relays and lets the fire
// burn out.
//
// It acts from a frame hook of the input step, beside the player's own input: that step also
// runs while a full-screen ad suspends the game's updates.
class Autoplay final : public Engine::Behaviour {
public:
    static constexpr int c_EndlessLevelPresses = 10;
    static constexpr double c_SettleSeconds = 0.5;
    // A finger of its own, so a mouse or an input script beside it keeps its own press state.
    static constexpr int c_PointerId = 11;

    Engine::Ref<Vunel::Game::LevelC> Level;
    // The play field's press source.
    Engine::Ref<BaseLib::Framework::CanvasPointerEvent> Pointer;

    // Asks the scene builder for a driver (before the scene is built).
    static void Enable() { s_Enabled = true; }
    static bool IsEnabled() { return s_Enabled; }

    void Awake() override;
    void OnDestroy() override;

    // Relays pressed.
    int GetPressCount() const { return m_PressCount; }
    // Screen buttons pressed (start, continue, ad close).
    int GetButtonPressCount() const { return m_ButtonPressCount; }

    // One step of play (the input hook calls it each frame).
    void Step();

private:
    static const Engine::StateReset s_Reset;

    bool IsSettled(double now) const;
    void CloseFullScreenAd(double now);
    void PlayScreen(BaseLib::Framework::GameState state, double now);
    void Relay();
    // Presses the source's canvas at an empty point that reaches it; a canvas with nothing a
    // press could hit (a test's bare source) is pressed directly. False when it is covered.
    bool PressSource(BaseLib::Framework::CanvasPointerEvent& source);
    // Presses the active, interactable button of that name under root once it has been up for
    // c_SettleSeconds; true when there is one.
    bool PressButton(Engine::GameObject* root, const char* name, double now);
    void Tap(Engine::Vector2 screenPoint);

    static inline bool s_Enabled = false;
    int m_PressCount = 0;
    int m_LevelPressCount = 0;
    int m_ButtonPressCount = 0;
    std::optional<Engine::Vector2> m_Held;  // released at the next step
    std::optional<BaseLib::Framework::GameState> m_SeenState;
    double m_StateSince = 0.0;
    double m_LastButtonAt = -1.0e9;
    Engine::Ref<Engine::Selectable> m_SeenButton;
    double m_SeenButtonAt = 0.0;
    Engine::FrameHooks::HookId m_Hook = 0;
};

}  // namespace Vunel::Game
