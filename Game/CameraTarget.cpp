/*
 * Raises the camera's target towards the followed fuse block, keeping its x and z.
 */
#include "Game/CameraTarget.h"

#include "Engine/Core/Time.h"
#include "Engine/Math/Mathf.h"

namespace Vunel::Game {

void CameraTarget::SetTopFuseBlockTrans(Engine::Transform* trans) {
    if (Engine::Ref<Engine::Transform>(trans) == m_TopFuseBlockTrans) return;
    m_TopFuseBlockTrans = trans;
    m_T = 0.0f;
}

void CameraTarget::Update() {
    Engine::Transform* followed = m_TopFuseBlockTrans.Get();
    if (!followed) return;
    const float goalY = followed->GetPosition().y + c_Offset;
    const Engine::Vector3 current = GetTransform()->GetPosition();
    // m_T stands still while the goal is not above, so waiting uses up none of the easing.
    if (goalY <= current.y) return;
    const Engine::Vector3 goal(current.x, goalY, current.z);
    // Each step starts from the current height, so steps compound: at factor 0.5, a gap of 4
    // shrinks to 2.
    GetTransform()->SetPosition(Engine::Vector3::Lerp(current, goal, Engine::Mathf::Clamp01(m_T)));
    m_T += Engine::Time::GetDeltaTime();
}

}  // namespace Vunel::Game
