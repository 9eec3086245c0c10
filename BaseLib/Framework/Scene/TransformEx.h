#pragma once

#include <functional>

#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Vunel::BaseLib::Framework {

// Null-safe transform helpers: every member does nothing (or gives an empty tween) without a
// transform.
class TransformEx {
public:
    // A replayable scale tween to endScale: created paused, not killed when complete, with
    // tweenCallback on completion. Empty unless duration > 0 and the callback is given.
    static Engine::Tween CreateScaleTweener(Engine::Transform* trans, Engine::Vector3 endScale, float duration,
                                            Engine::Ease ease, std::function<void()> tweenCallback);

    // Translates in the transform's own frame by direction per second of smoothed frame time.
    static void Move(Engine::Transform* trans, Engine::Vector3 direction);
    static void MoveX(Engine::Transform* trans, float speed);
    static void MoveY(Engine::Transform* trans, float speed);
    static void MoveZ(Engine::Transform* trans, float speed);

    // Destroys every direct child's object (at the end of the frame, so the walk is safe).
    static void DestroyAllChildren(Engine::Transform* trans);

    // Replace one component of the world position.
    static void SetPosX(Engine::Transform* trans, float x);
    static void SetPosY(Engine::Transform* trans, float y);
    static void SetPosZ(Engine::Transform* trans, float z);
};

}  // namespace Vunel::BaseLib::Framework
