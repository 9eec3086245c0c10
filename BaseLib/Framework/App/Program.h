#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// The program's entry: the first component of the scene to wake. It marks its parent object (the
// start-up object) to survive scene loads and sets Startup, creating the state holder.
class Program final : public Engine::Behaviour {
public:
    static constexpr int ExecutionOrder = -2000;

    void Awake() override;
};

}  // namespace Vunel::BaseLib::Framework
