/*
 * Drives a fuse block through two timed sequences, the opening countdown and the climb of the
 * fire. Ignite announces the ignition, shows the fire and lets Move chain the steps; a finished
 * step goes through OnMoveCompleted, and the closing wait through OnIgniteCompleted. The sequences
 * call back into this model, so Elevation, BurningState and the countdown label change over time
 * and not within the starting call.
 */
#include "Game/FuseBlockM.h"

#include <climits>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Vibration.h"
#include "Engine/Tween/TransformTweens.h"
#include "Game/CountdownNumber.h"
#include "Game/Phoenix.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

namespace {
// The event is static and outlives single blocks, so its handlers are cleared at the Game reset
// stage.
const Engine::StateReset c_Reset{Engine::ResetStage::Game, [] { FuseBlockM::BlockBurned.Clear(); }};
}  // namespace

FuseBlockM::FuseBlockM(Engine::Transform* controllerTrans, Engine::Prefab<CountdownNumber> countdownNumberTemplate,
                       Engine::GameObject* fireParticleSystem, Phoenix* phoenix)
    : BlockM(controllerTrans),
      m_CountdownNumberTemplate(std::move(countdownNumberTemplate)),
      m_FireParticleSystem(fireParticleSystem),
      m_Phoenix(phoenix) {
    InitCanIgniteCount();
}

// The constructor calls this, so the lane count must be set before a block's model is built.
void FuseBlockM::InitCanIgniteCount() { WrongChance = Shared::s_SwimlaneCount < 3 ? INT_MAX : c_WrongChanceMax; }

void FuseBlockM::ConsumeWrongChance() {
    if (WrongChance <= 0) return;
    --WrongChance;
    Engine::Vibration::Vibrate();
}

void FuseBlockM::InstantiateTextMesh() {
    Engine::Transform* trans = b_ControllerTrans.Get();
    if (!m_CountdownNumberTemplate || !trans) return;
    CountdownNumber* label = Engine::Instantiate(m_CountdownNumberTemplate, trans);
    if (!label) return;
    m_CountdownNumber = label;
    label->GetTransform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
}

void FuseBlockM::SetPhoenixActive(bool active) {
    if (Phoenix* phoenix = m_Phoenix.Get()) phoenix->GetGameObject()->SetActive(active);
}

void FuseBlockM::StartCountdown() {
    InstantiateTextMesh();
    Engine::Sequence::Create()
        .SetTarget(b_ControllerTrans.Get())
        .AppendCallback([this] {
            SetPhoenixActive(false);
            if (CountdownNumber* label = m_CountdownNumber.Get()) {
                label->UpdateText(m_Countdown);
                --m_Countdown;
            }
        })
        .AppendInterval(1.0f)
        .SetLoops(m_Countdown, Engine::LoopType::Restart)
        .OnComplete([this] { OnCountdownElapsed(); });
}

void FuseBlockM::OnCountdownElapsed() {
    SetPhoenixActive(true);
    if (CountdownNumber* label = m_CountdownNumber.Get()) Engine::Object::Destroy(label->GetGameObject());
    m_CountdownNumber.Reset();
    auto& info = Framework::GameStateInfo::GetSingleton();
    // A state that left Ready during the countdown is kept.
    if (info.GetState() == Framework::GameState::Ready) info.Update(Framework::GameState::Playing);
}

void FuseBlockM::Ignite(int offset) {
    // Set before Ignited is raised, so its handlers already see a burning block.
    BurningState = Game::BurningState::Burning;
    // Synchronous: the lane counts the ignition and the level may reach Win before the climb
    // is even set up.
    Ignited.Raise();
    EnableParticleSystem();
    if (offset > 0) Move(offset);
}

// FuseBlockC also exposes this on its own; called that way it leaves BurningState unchanged and
// starts no climb.
void FuseBlockM::EnableParticleSystem() {
    if (Engine::GameObject* fire = m_FireParticleSystem.Get()) fire->SetActive(true);
    if (Phoenix* phoenix = m_Phoenix.Get()) phoenix->StartTween();
}

void FuseBlockM::Move(int offset) {
    Engine::Transform* trans = b_ControllerTrans.Get();
    if (!trans) return;
    const float startY = trans->GetPosition().y;
    Engine::Sequence climb = Engine::Sequence::Create().SetTarget(trans);
    // Targets are absolute heights from startY, so errors don't add up. With offset 3 and startY 2
    // the steps end at y 3 and 4, and the closing wait burns the top row: three burning times in
    // all, but two BlockBurned events. Offset 1 has no step, just the wait.
    for (int i = 1; i < offset; ++i) {
        climb.Append(Engine::Tweens::MoveY(trans, startY + static_cast<float>(i), c_MoveDuration)
                         .SetEase(Engine::Ease::InCirc)
                         .SetDelay(Shared::c_BurningTime - c_MoveDuration)
                         .OnComplete([this] { OnMoveCompleted(); }));
    }
    climb.AppendInterval(Shared::c_BurningTime).OnComplete([this] { OnIgniteCompleted(); });
}

void FuseBlockM::OnMoveCompleted() {
    // The row and position are updated before the event, so handlers read the new row.
    ++Elevation;
    SetPosY();
    BlockBurned.Raise();
}

void FuseBlockM::OnIgniteCompleted() {
    BurningState = Game::BurningState::Burned;
    if (Engine::Transform* trans = b_ControllerTrans.Get()) trans->GetGameObject()->SetActive(false);
}

}  // namespace Vunel::Game
