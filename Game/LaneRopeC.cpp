/*
 * Fills a rope with segments from LaneRopeSegmentG, using the loop index as both row and fade
 * step, so a failed Generate leaves a gap without shifting later rows.
 */
#include "Game/LaneRopeC.h"

#include "Game/LaneRopeSegmentG.h"

namespace Vunel::Game {

void LaneRopeC::Create() {
    for (int row = 0; row < c_Limit; ++row) {
        LaneRopeSegmentC* segment = LaneRopeSegmentG::GetSingleton().Generate();
        if (!segment) continue;
        segment->GetTransform()->SetParent(GetTransform());
        segment->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        segment->SetElevation(row);
        segment->RecordColor(row);
    }
}

}  // namespace Vunel::Game
