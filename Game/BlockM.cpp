/*
 * Keeps a block's row and world height together and times the visible steps of its burning.
 * StartIgniteShakeScale queues a single sequence that calls the virtual steps in order.
 */
#include "Game/BlockM.h"

#include "Engine/Tween/TransformTweens.h"
#include "Game/BlockPlace.h"
#include "Game/Shared.h"

namespace Vunel::Game {

void BlockM::SetElevation(int elevation) {
    // The row is stored even when the transform is gone; only the move is skipped. x and z keep
    // their values.
    Elevation = elevation;
    SetPosY();
}

void BlockM::SetPosY() {
    Engine::Transform* trans = b_ControllerTrans.Get();
    if (!trans) return;
    Engine::Vector3 pos = trans->GetPosition();
    pos.y = BlockPlace::GetPosY(Elevation);
    trans->SetPosition(pos);
}

// The base marks the block as burning at once, ignores the offset and starts no sequence.
void BlockM::Ignite(int /*offset*/) { BurningState = Game::BurningState::Burning; }

// With offset 3, OnIgniteBegin runs at 1.2 s, OnBurnBegin at 1.4 s and OnIgniteCompleted at 1.8 s.
void BlockM::StartIgniteShakeScale(int offset) {
    Engine::Transform* trans = b_ControllerTrans.Get();
    if (!trans) return;
    float strength = 0.7f;
    int vibrato = 30;
    if (const Shared* shared = Shared::GetSingleton()) {
        strength = shared->CombustibleBlockShakeStrength;
        vibrato = shared->CombustibleBlockShakeVibrato;
    }
    // The sequence targets the block's transform, so it dies with the block; the callbacks
    // reach this model only while its transform lives.
    Engine::Sequence::Create()
        .SetTarget(trans)
        .AppendInterval(static_cast<float>(offset) * Shared::c_BurningTime)
        .AppendCallback([this] { OnIgniteBegin(); })
        .AppendInterval(0.2f)
        .AppendCallback([this] { OnBurnBegin(); })
        .Append(Engine::Tweens::ShakeScale(trans, 0.4f, {strength, strength, 0.0f}, vibrato, 90.0f, true))
        .OnComplete([this] { OnIgniteCompleted(); });
}

}  // namespace Vunel::Game
