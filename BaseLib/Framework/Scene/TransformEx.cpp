/*
 * Moves, places and scales transforms and clears their children. The three axis moves all go
 * through Move, which scales by frame time, while the position setters write at once and take no
 * account of time.
 */
#include "BaseLib/Framework/Scene/TransformEx.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::BaseLib::Framework {

using Engine::Vector3;

Engine::Tween TransformEx::CreateScaleTweener(Engine::Transform* trans, Vector3 endScale, float duration,
                                              Engine::Ease ease, std::function<void()> tweenCallback) {
    // Written as !(duration > 0) so that NaN is refused too; duration <= 0 would let it through.
    if (!trans || !(duration > 0.0f) || !tweenCallback) return Engine::Tween();
    return Engine::Tweens::Scale(trans, endScale, duration)
        .Pause()
        .OnComplete(std::move(tweenCallback))
        .SetAutoKill(false)
        .SetEase(ease);
}

void TransformEx::Move(Engine::Transform* trans, Vector3 direction) {
    if (!trans) return;
    // A direction of (0, 0, 2) with a smoothed frame time of 0.02 moves 0.04 along the transform's
    // own forward axis, added to its world position.
    trans->SetPosition(trans->GetPosition() + trans->TransformDirection(direction * Engine::Time::GetSmoothDeltaTime()));
}

// A negative speed moves the other way along the axis.
void TransformEx::MoveX(Engine::Transform* trans, float speed) { Move(trans, Vector3::Right() * speed); }
void TransformEx::MoveY(Engine::Transform* trans, float speed) { Move(trans, Vector3::Up() * speed); }
void TransformEx::MoveZ(Engine::Transform* trans, float speed) { Move(trans, Vector3::Forward() * speed); }

void TransformEx::DestroyAllChildren(Engine::Transform* trans) {
    if (!trans) return;
    // The count is taken once and the index runs upwards, which relies on the deferred
    // destruction: immediate removal would shift the later children down and skip some.
    for (int i = 0, n = trans->GetChildCount(); i < n; ++i) Engine::Object::Destroy(trans->GetChild(i)->GetGameObject());
}

// Works on the world position, so under a rotated parent more than one local component may change.
void TransformEx::SetPosX(Engine::Transform* trans, float x) {
    if (!trans) return;
    Vector3 p = trans->GetPosition();
    p.x = x;
    trans->SetPosition(p);
}

void TransformEx::SetPosY(Engine::Transform* trans, float y) {
    if (!trans) return;
    Vector3 p = trans->GetPosition();
    p.y = y;
    trans->SetPosition(p);
}

void TransformEx::SetPosZ(Engine::Transform* trans, float z) {
    if (!trans) return;
    Vector3 p = trans->GetPosition();
    p.z = z;
    trans->SetPosition(p);
}

}  // namespace Vunel::BaseLib::Framework
