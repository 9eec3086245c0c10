#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace Vunel::BaseLib::Framework {

// One scene object walking towards a world position at a fixed speed (world units per second of
// scaled time). Shared between its owner and MotionLife, which compares movers by identity.
class MovingObject {
public:
    Engine::Ref<Engine::GameObject> Moving;
    Engine::Vector3 Target;
    float Speed = 0.0f;

    // One frame's step; true when done (arrived, object gone, or no positive speed).
    bool MoveTowards();

private:
    bool IsInPlace() const;
};

// Walks the registered movers every frame until each arrives. The newest instance is the
// singleton. Registering turns the walk on; it turns itself off when nothing is left.
class MotionLife : public Engine::Behaviour {
public:
    MotionLife();

    void Update() override;

    static MotionLife* GetSingleton() { return s_Singleton.Get(); }

    // Accepted only with a live object and a positive speed; an already registered mover moves
    // to the end of the list.
    void MoveTowards(const std::shared_ptr<MovingObject>& movingObject);
    void StopMove(const std::shared_ptr<MovingObject>& movingObject);
    void StopAllMove();

    // Walks gObject distance units towards negative x at speed.
    static void MoveTowards_Left(MotionLife* motionLife, Engine::GameObject* gObject, float speed, float distance);

    int GetMovingCount() const { return static_cast<int>(m_ObjectsMoving.size()); }
    bool CanMove() const { return m_CanMove; }

private:
    static inline Engine::Ref<MotionLife> s_Singleton;

    bool m_CanMove = false;
    std::vector<std::shared_ptr<MovingObject>> m_ObjectsMoving;
    std::vector<std::shared_ptr<MovingObject>> m_ObjectsCanRemove;
};

}  // namespace Vunel::BaseLib::Framework
