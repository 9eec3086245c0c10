#pragma once

#include "BaseLib/Framework/Scene/PhysicsBodies.h"

namespace Vunel::BaseLib::Framework::Weapons {

class Launcher {
public:
    // Puts the body at startPos (world) and sets its velocity, when the body exists.
    static void Launch(Rigidbody* body, Engine::Vector3 startPos, Engine::Vector3 velocity);
};

}  // namespace Vunel::BaseLib::Framework::Weapons
