#pragma once

// SEAM: a stand-in for the full-screen pointer source until the UI input lands: Down carries
// the press position on screen and in the orthographic world.

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Math/Vector2.h"

namespace Vunel::Game {

class CanvasPointerEvent final : public Engine::Behaviour {
public:
    Engine::Event<Engine::Vector2, Engine::Vector2> Down{"CanvasPointerEvent.Down"};
};

}  // namespace Vunel::Game
