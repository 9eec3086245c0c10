/*
 * Moves registered objects towards fixed targets, one step per Update. Each mover reports when it
 * is done; Update collects those and unregisters them after the walk. m_CanMove lets an idle
 * Update return at once, and registering or stopping a mover sets it again.
 */
#include "BaseLib/Framework/Scene/MotionLife.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

bool MovingObject::IsInPlace() const {
    Engine::GameObject* go = Moving.Get();
    // A missing object counts as arrived, so its mover is dropped instead of being kept forever.
    if (!go || !go->GetTransform()) return true;
    // Exact, not the approximate Vector3 ==: MoveTowards lands exactly on the target.
    const Engine::Vector3 p = go->GetTransform()->GetPosition();
    return p.x == Target.x && p.y == Target.y && p.z == Target.z;
}

bool MovingObject::MoveTowards() {
    Engine::GameObject* go = Moving.Get();
    // Speed is public and may have changed since registration, so it is tested on every step.
    if (!go || !go->GetTransform() || Speed <= 0.0f) return true;
    Engine::Transform* t = go->GetTransform();
    // The step is scaled by frame time: speed 3 over 0.02 seconds covers at most 0.06 units.
    t->SetPosition(Engine::Vector3::MoveTowards(t->GetPosition(), Target, Speed * Engine::Time::GetDeltaTime()));
    return IsInPlace();
}

MotionLife::MotionLife() { s_Singleton = this; }

void MotionLife::Update() {
    if (!m_CanMove) return;
    if (m_ObjectsMoving.empty()) {
        m_CanMove = false;
        return;
    }
    // A step may not register or unregister movers, but walk a copy so one that does is harmless.
    const auto moving = m_ObjectsMoving;
    for (const auto& mover : moving)
        if (mover->MoveTowards()) m_ObjectsCanRemove.push_back(mover);
    for (const auto& done : m_ObjectsCanRemove) StopMove(done);
    // Has to follow the StopMove calls, since each of them turns m_CanMove back on.
    if (m_ObjectsMoving.empty()) m_CanMove = false;
    m_ObjectsCanRemove.clear();
}

void MotionLife::MoveTowards(const std::shared_ptr<MovingObject>& movingObject) {
    if (movingObject && movingObject->Moving && movingObject->Speed > 0.0f) {
        // Removing first keeps a mover from being listed twice and stepped twice per frame.
        StopMove(movingObject);
        m_ObjectsMoving.push_back(movingObject);
    }
    // Set even for a refused mover; with an empty list the next Update clears it.
    m_CanMove = true;
}

void MotionLife::StopMove(const std::shared_ptr<MovingObject>& movingObject) {
    std::erase(m_ObjectsMoving, movingObject);
    m_CanMove = true;
}

void MotionLife::StopAllMove() {
    m_ObjectsMoving.clear();
    m_CanMove = false;
}

void MotionLife::MoveTowards_Left(MotionLife* motionLife, Engine::GameObject* gObject, float speed, float distance) {
    if (!motionLife || !gObject || !gObject->GetTransform() || distance <= 0.0f || speed <= 0.0f) return;
    auto mover = std::make_shared<MovingObject>();
    mover->Moving = gObject;
    mover->Speed = speed;
    // Fixed at the time of the call: from x 5, a distance of 2 gives a target x of 3.
    mover->Target = gObject->GetTransform()->GetPosition() - Engine::Vector3(distance, 0.0f, 0.0f);
    motionLife->MoveTowards(mover);
}

}  // namespace Vunel::BaseLib::Framework
