/*
 * Turns a target's movement between late updates into texture scrolling along one axis.
 * StartFollow records the target, its position and the settings, and LateUpdate measures each step
 * from the last recorded position. The step is scaled, optionally filtered by sign, and passed to
 * the base class as an offset. StopFollow ends this, after which a new StartFollow is accepted.
 */
#include "BaseLib/Framework/Scene/BackgroundFollow.h"

#include <algorithm>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

namespace BackgroundScroll {

bool CheckOffset(bool isCheck, FollowTargetDirection direction, float offset) {
    if (!isCheck) return true;
    switch (direction) {
        case FollowTargetDirection::Up:
        case FollowTargetDirection::Right: return offset > 0.0f;
        case FollowTargetDirection::Down:
        case FollowTargetDirection::Left: return offset < 0.0f;
        default: return false;
    }
}

float AxisDelta(FollowTargetDirection direction, Engine::Vector3 from, Engine::Vector3 to) {
    switch (direction) {
        case FollowTargetDirection::Up:
        case FollowTargetDirection::Down: return to.y - from.y;
        case FollowTargetDirection::Left:
        case FollowTargetDirection::Right: return to.x - from.x;
        default: return 0.0f;
    }
}

}  // namespace BackgroundScroll

void BackgroundFollow::InitComponents() {
    ScrollBackground::InitComponents();
    // Reached only when Awake finds a compatible camera, so an instance without one never replaces
    // the singleton.
    s_Singleton = this;
}

bool BackgroundFollow::IsWorkingState() const {
    if (m_WorkingStates.empty()) return true;
    const GameState state = GameStateInfo::GetSingleton().GetState();
    return std::find(m_WorkingStates.begin(), m_WorkingStates.end(), state) != m_WorkingStates.end();
}

void BackgroundFollow::LateUpdate() {
    Engine::Transform* target = m_FollowTrans.Get();
    if (!m_CanFollow || !target) return;
    const Engine::Vector3 position = target->GetPosition();
    // Outside the working states the target's position is still tracked: otherwise the first
    // working frame would scroll by everything the target moved meanwhile, in one jump.
    if (IsWorkingState()) {
        const float delta = BackgroundScroll::AxisDelta(m_TargetDirection, m_LastPos, position);
        // With size 5 the ratio is 0.1, so at speed 1 a target rising 2 units gives 2 * 0.1 * 1 *
        // -1 = -0.2 when the texture moves with it.
        float offset = delta * m_OffsetRatio * m_Speed * float(m_InSameDirection);
        // The check sees the signed texture offset, not the target's movement.
        if (!BackgroundScroll::CheckOffset(m_IsCheck, m_TargetDirection, offset)) offset = 0.0f;
        if (m_TargetDirection == FollowTargetDirection::Up || m_TargetDirection == FollowTargetDirection::Down)
            ScrollY(offset);
        else if (m_TargetDirection != FollowTargetDirection::None)
            ScrollX(offset);
    }
    m_LastPos = position;
}

void BackgroundFollow::StartFollow(Engine::Transform* followTrans, FollowTargetDirection direction,
                                   bool inSameDirection, bool isCheck, float speed,
                                   std::vector<GameState> workingStates) {
    if (m_CanFollow || !(speed > 0.0f) || !followTrans || direction == FollowTargetDirection::None) return;
    m_FollowTrans = followTrans;
    // Starting from the current position keeps the first update from scrolling by the target's
    // distance from an older position.
    m_LastPos = followTrans->GetPosition();
    m_TargetDirection = direction;
    // Raising a texture offset shifts the picture the opposite way, so moving with the target
    // takes the minus sign.
    m_InSameDirection = inSameDirection ? -1 : 1;
    m_IsCheck = isCheck;
    m_Speed = speed;
    m_WorkingStates = std::move(workingStates);
    // Taken once per start: a later change of camera size has no effect until the next
    // StartFollow.
    m_OffsetRatio = ViewOffsetRatio();
    m_CanFollow = true;
}

void BackgroundFollow::StopFollow(bool needReset) {
    m_CanFollow = false;
    if (needReset) ResetOffset();
}

}  // namespace Vunel::BaseLib::Framework
