#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Engine {

// A camera pose for the camera brain to take. Its own transform is the pose; with a follow
// target, the brain first places it at the target's position plus `followOffset` (no damping:
// the targets the game follows ease by themselves). Of the enabled virtual cameras the one with
// the highest priority wins, the most recently enabled among equals.
class VirtualCamera final : public Behaviour {
public:
    // Null when unset or destroyed.
    Transform* GetFollow() const { return m_Follow.Get(); }
    void SetFollow(Transform* target) { m_Follow = target; }
    Vector3 GetFollowOffset() const { return m_FollowOffset; }
    void SetFollowOffset(Vector3 offset) { m_FollowOffset = offset; }
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }

    // Moves the transform to the follow target (if any); the brain calls it.
    void UpdatePose();

    void OnEnable() override;
    void OnDisable() override;

    // The virtual camera that is live now, or null.
    static VirtualCamera* GetLive();

private:
    Ref<Transform> m_Follow;
    Vector3 m_FollowOffset{0.0f, 0.0f, -10.0f};
    int m_Priority = 10;
    std::uint64_t m_EnabledSerial = 0;
};

// On the camera it drives: each late update, moves that camera to the live virtual camera's
// pose; with none enabled it leaves the camera where it is. There is no blending, so a virtual
// camera enabled again is cut to at once. It runs before default-order late updates, so
// followers that read the camera see this frame's pose.
class CameraBrain final : public Behaviour {
public:
    static constexpr int ExecutionOrder = -500;

    void LateUpdate() override;

    VirtualCamera* GetActiveVirtualCamera() const { return VirtualCamera::GetLive(); }
};

}  // namespace Engine
