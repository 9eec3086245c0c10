#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// A switch for taking screenshots; off once created, and nothing reads it.
class Screenshot : public Engine::Behaviour {
public:
    bool On = false;

    void Awake() override { On = false; }
};

// Kept as the named home of static sprite helpers; it has none.
class SpriteStatic {};

}  // namespace Vunel::BaseLib::Framework
