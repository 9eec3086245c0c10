/*
 * Drives a level through its game states. Initialized hooks the static lane and fuse events and
 * checks the stored level; Ready builds lanes and ropes after a delay, then starts the countdown
 * of the lowest group; Playing ignites that group. From then on the events steer play: an ignition
 * may win, a burned row moves the camera and adds groups, and a burned-out group may end the run.
 * Lost and Won release the groups and lanes, and Upgrade stores the next level.
 */
#include "Game/LevelM.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SceneTimer.h"
#include "BaseLib/Framework/Scene/CameraRigHub.h"
#include "BaseLib/Framework/Scene/Random.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Game/AssetTree.h"
#include "Game/CameraTarget.h"
#include "Game/CombustibleGroupG.h"
#include "Game/EndBlockC.h"
#include "Game/FireSwimlaneG.h"
#include "Game/FuseBlockG.h"
#include "Game/LaneRopeSegmentC.h"
#include "Game/LaneRopesC.h"
#include "Game/Shared.h"
#include "Sdk/Analytics/Analytics.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;
using Framework::GameState;

namespace {

GameState CurrentState() { return Framework::GameStateInfo::GetSingleton().GetState(); }

void SetState(GameState state) { Framework::GameStateInfo::GetSingleton().Update(state); }

// The live entries of a generator's collection, walked in place: these run on every burned row
// and ignition, so they copy nothing. f must not add to or release from that collection.
template <class TGenerator, class F>
void ForEachLive(F&& f) {
    for (const auto& handle : TGenerator::GetSingleton().GetElements())
        if (auto* live = handle.Get()) f(live);
}

}  // namespace

LevelM::LevelM(Engine::Transform* fireSwimlanesTrans, Engine::Object* owner)
    : m_FireSwimlanesTrans(fireSwimlanesTrans), m_Owner(owner) {}

LevelM::~LevelM() {
    // The static events outlive the level's controller.
    FireSwimlaneM::GroupIgnited.Remove(m_GroupIgnitedToken);
    FireSwimlaneM::GroupBurned.Remove(m_GroupBurnedToken);
    FuseBlockM::BlockBurned.Remove(m_BlockBurnedToken);
    // This tween has no owner as target, unlike the sequences below, so it is stopped here before
    // it can go on changing the global time scale.
    m_TimeScaleTweener.Kill();
}

// Runs one member function after the delay, in a sequence targeted at the owner. The callback
// holds a raw this, so a pending step must not outlive the model.
void LevelM::After(float delay, void (LevelM::*step)()) {
    Engine::Sequence::Create().SetTarget(m_Owner).AppendInterval(delay).AppendCallback([this, step] { (this->*step)(); });
}

// ---- States ----

void LevelM::HandleInitializedState() {
    GameStateRoleModel::HandleInitializedState();
    InitEvents();
    InitLevel();
}

void LevelM::HandleRestartState() {
    GameStateRoleModel::HandleRestartState();
    if (Framework::CameraRigHub* rig = Framework::CameraRigHub::GetSingleton()) rig->ResetPos();
}

void LevelM::HandleRestoreState() {
    GameStateRoleModel::HandleRestoreState();
    if (Framework::CameraRigHub* rig = Framework::CameraRigHub::GetSingleton()) rig->ResetPos();
}

void LevelM::HandleReadyState() {
    GameStateRoleModel::HandleReadyState();
    Shared::s_PlayingLevel = Shared::s_Level;
    DeayToReadyGame();
}

void LevelM::DeayToReadyGame() { After(Shared::c_ReadyTextDuration, &LevelM::ReadyGame); }

// Lanes come before ropes: InitFireSwimlanes stores the lane split from which the ropes take their
// x positions.
void LevelM::ReadyGame() {
    SendLevelStartEvent();
    InitFireSwimlanes();
    if (LaneRopesC* ropes = LaneRopesC::GetSingleton()) ropes->Init();
    ReadyToIgniteDelay();
}

void LevelM::ReadyToIgniteDelay() { After(Shared::c_LevelStartAnimationDuration, &LevelM::ReadyToIgnite); }

// The starting group must have been chosen by ReadyToIgnite before this state begins; without one,
// Ignite lights nothing.
void LevelM::HandlePlayingState() {
    GameStateRoleModel::HandlePlayingState();
    AdaptRhythm();
    Ignite();
    SetCamreaTarget(true);
}

void LevelM::Ignite() {
    if (CombustibleGroupC* start = m_StartingCombustibleGroup.Get(); start && start->GetModel())
        start->GetModel()->Ignite();
    SetOperationGuideProperity();
}

void LevelM::HandleLoseState() {
    GameStateRoleModel::HandleLoseState();
    // Reads the ignited counts from the lanes, so it has to run before Lost, one second later,
    // releases them.
    SendLevelFailedEvent();
    DealyToUpdateLostState();
    RestoreTimeScale();
    if (LaneRopesC* ropes = LaneRopesC::GetSingleton()) ropes->Release();
}

void LevelM::HandleLostState() {
    GameStateRoleModel::HandleLostState();
    Release();
}

void LevelM::HandleOverState() {
    GameStateRoleModel::HandleOverState();
    DealyToUpdateRestoreState();
}

void LevelM::HandleWinState() {
    GameStateRoleModel::HandleWinState();
    RestoreTimeScale();
}

void LevelM::WinStateCompleted() {
    GameStateRoleModel::WinStateCompleted();
    PlayWinParticleSystem();
    DisableNotIghitedGroup();
}

void LevelM::HandleWonState() {
    GameStateRoleModel::HandleWonState();
    Release();
}

void LevelM::WonStateCompleted() {
    GameStateRoleModel::WonStateCompleted();
    // The callback captures nothing of the model, so it can fire after the model is gone. It
    // checks the state again because another change may have come within the 0.05 s.
    Framework::SceneTimer::Create(0.05f, [] {
        if (CurrentState() == GameState::Won) SetState(GameState::Upgrade);
    });
}

void LevelM::HandleUpgradeState() {
    GameStateRoleModel::HandleUpgradeState();
    UpdateLevel();
}

void LevelM::DealyToUpdateLostState() { After(1.0f, &LevelM::UpdateToLostState); }

void LevelM::UpdateToLostState() { SetState(GameState::Lost); }

void LevelM::DealyToUpdateOverState() { After(2.0f, &LevelM::UpdateToOverState); }

void LevelM::UpdateToOverState() { SetState(GameState::Over); }

void LevelM::DealyToUpdateRestoreState() { After(0.5f, &LevelM::UpdateToRestoreState); }

void LevelM::UpdateToRestoreState() {
    // Only from Over: a restore pressed on the over panel meanwhile must not rebuild the level a
    // second time.
    if (CurrentState() == GameState::Over) SetState(GameState::Restore);
}

// ---- Set-up ----

void LevelM::InitEvents() {
    // A set token means the handlers are already attached; a second Initialized would otherwise
    // make each event act twice.
    if (m_GroupIgnitedToken) return;
    m_GroupIgnitedToken = FireSwimlaneC::SetGroupIgnitedEvent([this] { CheckWinState(); });
    m_GroupBurnedToken = FireSwimlaneC::SetGroupBurnedEvent([this] { GroupBurnedCallback(); });
    m_BlockBurnedToken = FuseBlockC::SetBlockBurnedEvent([this] { OnFuseBlockMoveCompleted(); });
}

void LevelM::InitLevel() {
    const auto stored = Framework::ConfigData::GetSingleton().Get(Shared::c_LevelKey);
    const auto* level = stored ? std::get_if<int32_t>(&*stored) : nullptr;
    // A stored level that is no int of at least 1 counts as absent.
    if (!level || *level < Shared::c_MinLevel) {
        Framework::ConfigData::GetSingleton().CountAsAbsent(Shared::c_LevelKey);
        Framework::ConfigInfo::GetSingleton().SetConfig(Shared::c_LevelKey, Framework::ConfigValue(int32_t{1}));
    }
}

void LevelM::InitFireSwimlanes() {
    Engine::Transform* container = m_FireSwimlanesTrans.Get();
    if (!container) return;
    const int n = Shared::s_SwimlaneCount;
    // Set before the lanes are placed, as their x positions are read back from it below.
    Shared::SetCameraViewSwimlane(Framework::CameraViewSwimlane(n, true));
    const auto orders = Framework::Random::Range(0, n, n, n == 2);
    // Without an order list no lane is made, and the first lane order keeps its previous value.
    if (!orders) return;
    Shared::s_FirstSwimlaneOrder = (*orders)[0];
    const auto& lanes = Shared::GetCameraViewSwimlane()->GetSwimlanes();
    // The list gives the creation order, while each value fixes the lane's place. For {1, 0} the
    // first lane made is FireSwimlane_2 at the second axis position, and the first lane order is
    // 1.
    for (int order : *orders) {
        FireSwimlaneC* lane = FireSwimlaneG::GetSingleton().Generate();
        if (!lane) continue;
        lane->SetOrder(order);
        lane->GetGameObject()->SetName("FireSwimlane_" + std::to_string(order + 1));
        lane->GetTransform()->SetParent(container);
        lane->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        if (lanes && order < static_cast<int>(lanes->size())) {
            Engine::Vector3 pos = lane->GetTransform()->GetPosition();
            pos.x = (*lanes)[static_cast<std::size_t>(order)].AxisPos;
            lane->GetTransform()->SetPosition(pos);
        }
    }
}

void LevelM::ReadyToIgnite() {
    CombustibleGroupC* lowest = nullptr;
    ForEachLive<CombustibleGroupG>([&](CombustibleGroupC* group) {
        const FuseBlockC* fuse = group->GetFuseBlock();
        // Only groups with a fuse become lowest, so its fuse can be dereferenced. On a tie the
        // later group wins: rows 2, 0, 0 select the third.
        if (fuse && (!lowest || fuse->GetElevation() <= lowest->GetFuseBlock()->GetElevation())) lowest = group;
    });
    if (!lowest) return;
    m_StartingCombustibleGroup = lowest;
    lowest->StartCountdown();
}

// ---- Game speed ----

void LevelM::AdaptRhythm() {
    InitTimeScale();
    // The getter supplies the current scale, so the ramp to 1 begins at the value InitTimeScale
    // has just set.
    m_TimeScaleTweener = Engine::Tween::To<float>([] { return Engine::Time::GetTimeScale(); },
                                                  [](float scale) { Engine::Time::SetTimeScale(scale); }, 1.0f,
                                                  c_AdaptDuration);
}

void LevelM::InitTimeScale() {
    // Stopped before the scale is set, or a ramp still running would overwrite it on its next
    // step.
    m_TimeScaleTweener.Kill();
    Engine::Time::SetTimeScale(c_InitTimeScale);
}

void LevelM::RestoreTimeScale() {
    // Win and Lose can come during the ramp, so it is stopped before normal speed is set.
    m_TimeScaleTweener.Kill();
    Engine::Time::SetTimeScale(1.0f);
}

// ---- Camera, scrolling, release ----

void LevelM::SetCamreaTarget(bool isInit) {
    FuseBlockC* chosen = nullptr;
    for (const auto& handle : FuseBlockG::GetSingleton().GetElements()) {
        FuseBlockC* fuse = handle.Get();
        if (!fuse) continue;
        if (isInit) {
            // At the start nothing has to be burning yet, so the lowest fuse by row is taken.
            if (!chosen || fuse->GetElevation() <= chosen->GetElevation()) chosen = fuse;
        } else if (fuse->GetBurningState() == BurningState::Burning) {
            // During play the highest burning fuse leads, compared by world y and not by row: of
            // fuses at 4.5 and 6.0 the one at 6.0 is followed.
            if (!chosen || fuse->GetTransform()->GetPosition().y >= chosen->GetTransform()->GetPosition().y)
                chosen = fuse;
        }
    }
    // With no match the camera keeps its present target.
    if (!chosen) return;
    if (CameraTarget* target = CameraTarget::GetSingleton()) target->SetTopFuseBlockTrans(chosen->GetTransform());
}

// Runs on every burned block.
void LevelM::OnFuseBlockMoveCompleted() {
    SetCamreaTarget(false);
    GenerateCombustibleGroups();
}

void LevelM::GenerateCombustibleGroups() {
    // Rows can burn in quick succession, so the flag allows one round of generating and releasing
    // at a time. It stays set until the sequence started below clears it.
    if (CurrentState() != GameState::Playing || m_IsGeneratingCombustibleGroup) return;
    m_IsGeneratingCombustibleGroup = true;
    // Lanes add groups, never lanes, so their collection can be walked in place.
    ForEachLive<FireSwimlaneG>([](FireSwimlaneC* lane) { lane->GenerateCombustibleGroup(); });
    ReleaseOutCombustibleGroupDelay();
}

void LevelM::ReleaseOutCombustibleGroupDelay() {
    // Releases after 0.2 s and clears the generating flag after another 0.1 s, so a new round can
    // start 0.3 s after the last at the earliest.
    Engine::Sequence::Create()
        .SetTarget(m_Owner)
        .AppendInterval(0.2f)
        .AppendCallback([this] { ReleaseOutCombustibleGroup(); })
        .AppendInterval(0.1f)
        .AppendCallback([this] { OnReleaseOutCombustibleGroupCompleted(); });
}

void LevelM::OnReleaseOutCombustibleGroupCompleted() { m_IsGeneratingCombustibleGroup = false; }

void LevelM::ReleaseOutCombustibleGroup() {
    const Engine::Camera* camera = Shared::GetActiveCamera();
    if (!camera) return;
    // Two orthographic heights below the camera centre: at y 20 with a height of 5 the line is 10.
    // An end block at 8.5 goes, since 9.5 is below the line, while one at 9.0 just stays.
    const float line = camera->GetTransform()->GetPosition().y - 2.0f * Shared::GetOrthographicHeight();
    // Selected first, released after: releasing changes the collection being walked.
    m_GroupScratch.clear();
    ForEachLive<CombustibleGroupG>([&](CombustibleGroupC* group) {
        if (const EndBlockC* end = group->GetEndBlock(); end && end->GetTransform()->GetPosition().y + 1.0f < line)
            m_GroupScratch.emplace_back(group);
    });
    for (const auto& group : m_GroupScratch)
        CombustibleGroupG::GetSingleton().GetGeneratorCollection().Release(group.Get());
    // Emptied again so that no handles to released groups are kept; the vector is a member and its
    // storage can serve the next round.
    m_GroupScratch.clear();
}

void LevelM::Release() {
    CombustibleGroupG::GetSingleton().GetGeneratorCollection().Release();
    FireSwimlaneG::GetSingleton().GetGeneratorCollection().Release();
    // The followed fuse goes with the released groups, so the camera target must drop its
    // transform.
    if (CameraTarget* target = CameraTarget::GetSingleton()) target->SetTopFuseBlockTrans(nullptr);
}

// ---- Win and loss ----

void LevelM::CheckWinState() {
    // Guards the empty case: without lanes allReached would stay true and count as a win.
    bool anyLane = false;
    bool allReached = true;
    ForEachLive<FireSwimlaneG>([&](const FireSwimlaneC* lane) {
        anyLane = true;
        // The weakest lane decides. With an aim of 5, counts of 7 and 4 do not win.
        allReached = allReached && lane->GetIgnitedGroupCount() >= Shared::s_SwimlaneGroupAim;
    });
    if (anyLane && allReached) SetState(GameState::Win);
}

// True for an empty collection as well, as no group is found burning.
bool LevelM::IsNoMoreBurningGroup() const {
    bool burning = false;
    ForEachLive<CombustibleGroupG>(
        [&](const CombustibleGroupC* group) { burning = burning || group->GetBurningState() == BurningState::Burning; });
    return !burning;
}

void LevelM::GroupBurnedCallback() {
    // One lane may burn out while another goes on, so the run ends only with the last burning
    // group. The same event then means a loss during Playing, but after Win it closes the
    // celebration and leads to Won. Other states ignore it.
    if (!IsNoMoreBurningGroup()) return;
    if (CurrentState() == GameState::Playing)
        SetState(GameState::Lose);
    else if (CurrentState() == GameState::Win)
        SetState(GameState::Won);
}

void LevelM::PlayWinParticleSystem() {
    if (LaneRopesC* ropes = LaneRopesC::GetSingleton()) ropes->Release();
    const AssetTree* tree = AssetTree::GetSingleton();
    Engine::GameObject* effect = tree ? tree->WinParticleSystem.Get() : nullptr;
    if (!effect) return;
    const FuseBlockC* highest = nullptr;
    for (const auto& handle : FuseBlockG::GetSingleton().GetElements())
        if (const FuseBlockC* fuse = handle.Get(); fuse && fuse->GetBurningState() == BurningState::Burning)
            if (!highest || fuse->GetElevation() >= highest->GetElevation()) highest = fuse;
    // Without a burning fuse there is no height for the effect, so it stays off.
    if (!highest) return;
    Engine::Vector3 pos = effect->GetTransform()->GetPosition();
    // Only the height changes; x and z remain as placed in the scene.
    pos.y = highest->GetTransform()->GetPosition().y;
    effect->GetTransform()->SetPosition(pos);
    // Activated after the move, so the effect first appears at its new height.
    effect->SetActive(true);
}

void LevelM::DisableNotIghitedGroup() {
    LaneRopeSegmentC::RestoreHigherSementsWhenWin();
    ForEachLive<CombustibleGroupG>([](CombustibleGroupC* group) {
        // Groups still waiting are hidden but not released, so the collection keeps its entries
        // during the walk and Release clears them on Won.
        if (const FuseBlockC* fuse = group->GetFuseBlock(); fuse && fuse->GetBurningState() == BurningState::WaitingToBurn)
            group->GetGameObject()->SetActive(false);
    });
}

void LevelM::UpdateLevel() {
    // Sent before the new level is stored, so the event carries the level just finished.
    SendLevelSuccessEvent();
    // The stored level can go one past the maximum and then stops: with a maximum of 50, level 50
    // becomes 51 and 51 stays 51.
    const int level = Shared::s_Level <= Shared::GetLevelMax() ? Shared::s_Level + 1 : Shared::s_Level;
    Framework::ConfigInfo::GetSingleton().SetConfig(Shared::c_LevelKey, Framework::ConfigValue(int32_t{level}));
}

// ---- Analytics ----

void LevelM::SendLevelStartEvent() const {
    Sdk::Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Start, c_AnalyticsProgressionName,
                                        std::to_string(Shared::s_Level));
}

void LevelM::SendLevelSuccessEvent() const {
    // The score is the aim itself, which every lane had to reach for the win.
    Sdk::Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Complete, c_AnalyticsProgressionName,
                                        std::to_string(Shared::s_Level), {}, Shared::s_SwimlaneGroupAim);
}

void LevelM::SendLevelFailedEvent() const {
    std::optional<int> lowest;
    ForEachLive<FireSwimlaneG>([&](const FireSwimlaneC* lane) {
        // The first lane seeds the minimum through value_or, so no artificial start value is
        // needed. Counts of 4 and 2 report 2.
        lowest = std::min(lowest.value_or(lane->GetIgnitedGroupCount()), lane->GetIgnitedGroupCount());
    });
    // No lanes means no score, and then no event is sent.
    if (!lowest) return;
    Sdk::Analytics::AddProgressionEvent(Sdk::ProgressionStatus::Fail, c_AnalyticsProgressionName,
                                        std::to_string(Shared::s_Level), {}, *lowest);
}

}  // namespace Vunel::Game
