#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Game/Phoenix.h"

namespace Vunel::Game {

// The sprite that flies the fire from one fuse to another (or off the screen after a miss).
class RelayBlock final : public Engine::Behaviour {
public:
    Engine::Ref<Vunel::Game::Phoenix> Phoenix;

    void Start() override {
        if (Vunel::Game::Phoenix* phoenix = Phoenix.Get()) phoenix->StartTween();
    }
};

}  // namespace Vunel::Game
