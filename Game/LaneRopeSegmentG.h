/*
 * Singleton generator that creates the rope segments and keeps them in a list, which LaneRopeC
 * fills and LaneRopesC releases.
 */
#pragma once

#include "Game/LaneRopeSegmentC.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"

namespace Vunel::Game {

class LaneRopeSegmentG final : public BaseLib::Framework::TemplateCollectionGenerator<LaneRopeSegmentG, LaneRopeSegmentC, LaneRopeSegmentC> {
private:
    // The singleton base needs this to reach the private constructor.
    friend class BaseLib::Common::PlainSingleton<LaneRopeSegmentG>;
    LaneRopeSegmentG() : TemplateCollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
