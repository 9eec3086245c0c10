#pragma once

#include <cstdint>
#include <vector>

#include "BaseLib/Framework/App/GameState.h"
#include "BaseLib/Framework/Scene/Background.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Vunel::BaseLib::Framework {

enum class FollowTargetDirection : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

namespace BackgroundScroll {
// True when the check is off; otherwise only an offset in the direction's own sense passes:
// > 0 for Up and Right, < 0 for Down and Left, nothing for None.
bool CheckOffset(bool isCheck, FollowTargetDirection direction, float offset);
// The followed axis: y for Up and Down, x for Left and Right, 0 for None.
float AxisDelta(FollowTargetDirection direction, Engine::Vector3 from, Engine::Vector3 to);
}  // namespace BackgroundScroll

// A scrolling background that follows a target transform between StartFollow and StopFollow,
// in chosen game states: each late update the target's movement along the direction's axis
// moves the texture offset (one repeat per view height). The last instance initialised is the
// singleton.
class BackgroundFollow : public ScrollBackground {
public:
    static BackgroundFollow* GetSingleton() { return s_Singleton.Get(); }

    void LateUpdate() override;

    // Refused while following, for speed <= 0, without a target or with direction None.
    // inSameDirection: the texture moves with the target. workingStates empty: every state.
    void StartFollow(Engine::Transform* followTrans, FollowTargetDirection direction, bool inSameDirection,
                     bool isCheck, float speed, std::vector<GameState> workingStates);
    void StopFollow(bool needReset);
    bool IsFollowing() const { return m_CanFollow; }

protected:
    void InitComponents() override;

private:
    bool IsWorkingState() const;

    static inline Engine::Ref<BackgroundFollow> s_Singleton;

    Engine::Vector3 m_LastPos;
    Engine::Ref<Engine::Transform> m_FollowTrans;
    FollowTargetDirection m_TargetDirection = FollowTargetDirection::None;
    int m_InSameDirection = -1;
    float m_Speed = 0.0f;
    bool m_IsCheck = false;
    std::vector<GameState> m_WorkingStates;
    bool m_CanFollow = false;
    float m_OffsetRatio = 1.0f;
};

}  // namespace Vunel::BaseLib::Framework
