#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {
class CanvasPointerEvent;
}

namespace Vunel::Game {

class LevelC;

// A test driver that plays the game by itself (fuserelay --autoplay). During Playing it presses
// whenever a relay is possible (closing the tap hint first when it shows) and otherwise waits.
// Without a start button it also moves the game on the way the player would: Restart from
// Initialized and Upgrade, Over from Lost (the level then restores itself), so levels loop.
// Above the last level the aim cannot be reached and a driver that never misses would play one
// level for ever: there it stops pressing after c_EndlessLevelPresses relays and lets the fire
// burn out. It acts in its Update, never inside a state delivery.
class Autoplay final : public Engine::Behaviour {
public:
    static constexpr int c_EndlessLevelPresses = 10;

    Engine::Ref<Vunel::Game::LevelC> Level;
    // The full-screen press source the driver presses through; without one it calls the level.
    Engine::Ref<BaseLib::Framework::CanvasPointerEvent> Pointer;

    // Asks the scene builder for a driver (before the scene is built).
    static void Enable() { s_Enabled = true; }
    static bool IsEnabled() { return s_Enabled; }

    void Update() override;

    int GetPressCount() const { return m_PressCount; }

private:
    void Press();

    static inline bool s_Enabled = false;
    int m_PressCount = 0;
    int m_LevelPressCount = 0;
};

}  // namespace Vunel::Game
