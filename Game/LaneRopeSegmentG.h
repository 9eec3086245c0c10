#pragma once

#include "Game/LaneRopeSegmentC.h"
#include "Game/Seams/CollectionGenerator.h"

namespace Vunel::Game {

class LaneRopeSegmentG final : public CollectionGenerator<LaneRopeSegmentG, LaneRopeSegmentC, LaneRopeSegmentC> {
private:
    friend class BaseLib::Common::PlainSingleton<LaneRopeSegmentG>;
    LaneRopeSegmentG() : CollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
