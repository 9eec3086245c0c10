#pragma once

#include "Game/BlockM.h"

namespace Vunel::Game {

// One segment of a lane rope; its Elevation is the segment's row.
class LaneRopeSegmentM final : public BlockM {
public:
    explicit LaneRopeSegmentM(Engine::Transform* controllerTrans) : BlockM(controllerTrans) {}
};

}  // namespace Vunel::Game
