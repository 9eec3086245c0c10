/*
 * Creates one rope object per boundary between neighbouring lanes and removes ropes and segments
 * together. Init needs the camera's lane split to be set already, since GetLanRopePos takes each
 * boundary from it.
 */
#include "Game/LaneRopesC.h"

#include <algorithm>
#include <string>

#include "Game/LaneRopeC.h"
#include "Game/LaneRopeSegmentG.h"
#include "Game/Shared.h"

namespace Vunel::Game {

void LaneRopesC::Init() {
    if (Shared::s_SwimlaneCount > c_BootstrapSwimlaneCountLimit) return;
    // Two lanes give one rope, with index 0; a single lane gives none.
    for (int i = 0; i <= Shared::s_SwimlaneCount - 2; ++i) {
        Engine::GameObject* rope = Engine::GameObject::Create("LaneRope_" + std::to_string(i), GetTransform());
        rope->AddComponent<LaneRopeC>();
        rope->GetTransform()->SetPosition(GetLanRopePos(i));
        if (std::find(m_LaneRopes.begin(), m_LaneRopes.end(), Engine::Ref<Engine::GameObject>(rope)) == m_LaneRopes.end())
            m_LaneRopes.emplace_back(rope);
    }
}

Engine::Vector3 LaneRopesC::GetLanRopePos(int i) const {
    const auto& split = Shared::GetCameraViewSwimlane();
    if (!split || !split->GetSwimlanes()) return Engine::Vector3::Zero();
    const auto& lanes = *split->GetSwimlanes();
    // Lane i + 1 must exist too, so the last lane has no boundary of its own.
    if (i < 0 || i + 1 >= static_cast<int>(lanes.size())) return Engine::Vector3::Zero();
    // Lane centres at 1 and 4 put the rope at 2.5.
    const float x = (lanes[static_cast<std::size_t>(i)].AxisPos + lanes[static_cast<std::size_t>(i) + 1].AxisPos) * 0.5f;
    return {x, 0.0f, 0.0f};
}

void LaneRopesC::Release() {
    // Segments are children of the ropes, so the generator releases them before their parents are
    // destroyed.
    LaneRopeSegmentG::GetSingleton().GetGeneratorCollection().Release();
    for (const auto& rope : m_LaneRopes) Engine::Object::Destroy(rope.Get());
    m_LaneRopes.clear();
}

}  // namespace Vunel::Game
