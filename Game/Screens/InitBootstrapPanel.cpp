/*
 * One looping sequence drives three phoenixes through sub-sequences inserted at fixed times, so
 * that their moves overlap. The left and right ones are hidden by the last callback of their own
 * part and shown again by StartBootstrap at time 0 of each loop; the igniting one shows and hides
 * itself around its dash.
 */
#include "Game/Screens/InitBootstrapPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace {

constexpr float c_Step = 55.0f;           // one climb step
constexpr float c_LeftBase = -110.0f;     // the left climb's step 0
constexpr float c_IgniteX = 130.0f;
constexpr float c_IgniteDuration = 0.4f;
// Start times in seconds within one loop. The left part runs from 0.2 to 2.2 (four steps of 0.4,
// then the 0.4 rest), the dash from 0.95 to 1.35 and the right part from 1.2 to 2.0.
constexpr float c_LeftStart = 0.2f, c_IgniteStart = 0.95f, c_RightStart = 1.2f;
constexpr float c_LeftRest = 0.4f;        // before the left phoenix goes
constexpr float c_LoopRest = 1.0f;        // after the last phoenix went

void SetShown(Engine::Transform* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}

}  // namespace

void InitBootstrapPanel::Start() { CreateSequence(); }

void InitBootstrapPanel::OnDisable() { m_Sequence.Kill(); }

void InitBootstrapPanel::CreateSequence() {
    // Ends an earlier loop first, so that a second call does not leave two sequences moving the
    // same transforms.
    m_Sequence.Kill();
    m_Sequence = Engine::Sequence::Create().InsertCallback(0.0f, [this] { StartBootstrap(); });
    if (LeftPhoenixTrans) m_Sequence.Insert(c_LeftStart, CreateLeftMove());
    if (IgnitePhoenixTrans) m_Sequence.Insert(c_IgniteStart, CreateIgniteMove());
    if (RightPhoenixTrans) m_Sequence.Insert(c_RightStart, CreateRightMove());
    // The rest follows the part that ends last: 2.2 + 1.0 gives the 3.2 s loop. With no left
    // phoenix the right part ends last, at 2.0, and the loop takes 3.0 s.
    m_Sequence.AppendInterval(c_LoopRest)
        .SetAutoKill(false)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetTarget(this)
        .Play();
}

void InitBootstrapPanel::StartBootstrap() {
    SetShown(LeftPhoenixTrans.Get(), true);
    SetShown(RightPhoenixTrans.Get(), true);
}

Engine::Sequence InitBootstrapPanel::CreateClimb(Engine::Transform* phoenix, int firstStep, int steps) {
    Engine::Sequence climb = Engine::Sequence::Create();
    // The target is absolute, k * 55 - 110: steps 1 to 4 lead to -55, 0, 55 and 110, wherever the
    // phoenix stood before.
    for (int k = firstStep; k < firstStep + steps; ++k)
        climb.AppendInterval(c_MoveDelay)
            .Append(Engine::Tweens::LocalMoveY(phoenix, static_cast<float>(k) * c_Step + c_LeftBase, c_MoveDuration));
    return climb;
}

Engine::Sequence InitBootstrapPanel::CreateLeftMove() {
    Engine::Transform* left = LeftPhoenixTrans.Get();
    return CreateClimb(left, 1, 4).AppendInterval(c_LeftRest).AppendCallback([this] {
        SetShown(LeftPhoenixTrans.Get(), false);
    });
}

Engine::Sequence InitBootstrapPanel::CreateIgniteMove() {
    Engine::Transform* ignite = IgnitePhoenixTrans.Get();
    return Engine::Sequence::Create()
        .AppendCallback([this] { SetShown(IgnitePhoenixTrans.Get(), true); })
        .Append(Engine::Tweens::LocalMoveX(ignite, c_IgniteX, c_IgniteDuration))
        .AppendCallback([this] { SetShown(IgnitePhoenixTrans.Get(), false); });
}

Engine::Sequence InitBootstrapPanel::CreateRightMove() {
    // Steps 3 and 4 of the same ladder: local y 55, then 110.
    return CreateClimb(RightPhoenixTrans.Get(), 3, 2).AppendCallback([this] {
        SetShown(RightPhoenixTrans.Get(), false);
    });
}
