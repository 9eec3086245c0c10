#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::Game {

// The decoration that shakes on burning fuses and flying relay sprites.
class Phoenix final : public Engine::Behaviour {
public:
    void OnDestroy() override;

    // An endless scale shake, 0.4 s per loop.
    void StartTween();
};

}  // namespace Vunel::Game
