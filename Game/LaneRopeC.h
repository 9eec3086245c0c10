#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::Game {

// One rope on a lane boundary: ten segments over rows 0 to 9, made when the rope starts.
class LaneRopeC final : public Engine::Behaviour {
public:
    static constexpr int c_Limit = 10;

    void Start() override { Create(); }
    void Create();
};

}  // namespace Vunel::Game
