#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "BaseLib/Framework/App/Model.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

namespace Vunel::Game {

class CombustibleGroupC;
class FuseBlockC;
class RelayBlock;

// The life of a level, driven by the game states: it builds the lanes 1.5 s into Ready, starts
// the countdown on the lowest group 0.8 s later, ramps the game speed from 0.6 to 1 during play,
// points the camera at the highest fire, keeps the lanes generating and drops groups far below
// the view, decides Win, Lose and Won, and stores the next level number. It also handles the
// player's tap (the relay) and the tutorial hints.
class LevelM final : public BaseLib::Framework::GameStateRoleModel {
public:
    static constexpr float c_InitTimeScale = 0.6f;
    static constexpr float c_AdaptDuration = 30.0f;
    static constexpr const char* c_AnalyticsProgressionName = "World_0";

    // owner: the controller; pending steps of the level die with it.
    explicit LevelM(Engine::Transform* fireSwimlanesTrans, Engine::Object* owner = nullptr);
    ~LevelM() override;

    void HandleInitializedState() override;
    void HandleRestartState() override;
    void HandleRestoreState() override;
    void HandleReadyState() override;
    void HandlePlayingState() override;
    void HandleLoseState() override;
    void HandleLostState() override;
    void HandleOverState() override;
    void HandleWinState() override;
    void HandleWonState() override;
    void HandleUpgradeState() override;
    void WinStateCompleted() override;
    void WonStateCompleted() override;

    void InitEvents();
    void InitLevel();
    void InitFireSwimlanes();
    void ReadyToIgnite();
    void AdaptRhythm();
    void InitTimeScale();
    void RestoreTimeScale();
    void SetCamreaTarget(bool isInit);
    void GenerateCombustibleGroups();
    void ReleaseOutCombustibleGroup();
    bool IsNoMoreBurningGroup() const;
    void CheckWinState();
    void UpdateLevel();
    void Release();
    // 2 s of game time, then UpdateToOverState, whatever the state is by then. Not called by the
    // game: its lost screen moves on to Over itself.
    void DealyToUpdateOverState();
    void UpdateToOverState();

    // ---- Tap relay and tutorial hints ----
    // A tap anywhere: in Playing, the relay decision, then the tap sound.
    void HandlePointerDown();
    void IgniteNextGroup();
    // Burning fuses with chances left, lowest row first (equal rows in creation order).
    static std::vector<FuseBlockC*> GetAllBurningFuseBlocks();
    // Waiting groups whose fuse stands on the fuse's row, in generation order.
    static std::vector<CombustibleGroupC*> GetCanIgniteCombustibleGroups(const FuseBlockC* fuseBlock);
    using CandidateTable = std::vector<std::pair<FuseBlockC*, std::vector<CombustibleGroupC*>>>;
    static CandidateTable GetAllCanIgniteCombustibleGroups(const std::vector<FuseBlockC*>& fuseBlocks);
    // The first fuse of the table and its tallest candidate (the later generated on a tie).
    static std::pair<FuseBlockC*, CombustibleGroupC*> GetOptimalCombustibleGroup(const CandidateTable& table);
    void IgniteGroup(FuseBlockC* fuseBlock, CombustibleGroupC* combustibleGroup);
    void LaunchFuseBlock(const std::vector<FuseBlockC*>& allBurningFuseBlocks);
    bool NeedLauncheFuseBlock() const;
    void SetOperationGuideProperity();
    void GetSecondThirdFuseBlock(FuseBlockC*& second, FuseBlockC*& third) const;
    void ShowOperationGuide();

    // What a driver of the game needs: whether a tap now would relay the fire.
    bool CanRelayNow() const;
    bool IsIgniting() const { return m_IsIgniting; }
    CombustibleGroupC* GetStartingCombustibleGroup() const { return m_StartingCombustibleGroup.Get(); }

private:
    void DeayToReadyGame();
    void ReadyGame();
    void ReadyToIgniteDelay();
    void DealyToUpdateLostState();
    void UpdateToLostState();
    void DealyToUpdateRestoreState();
    void UpdateToRestoreState();
    void ReleaseOutCombustibleGroupDelay();
    void OnReleaseOutCombustibleGroupCompleted();
    void Ignite();
    void SendLevelStartEvent() const;
    void SendLevelSuccessEvent() const;
    void SendLevelFailedEvent() const;
    void GroupBurnedCallback();
    void OnFuseBlockMoveCompleted();
    void PlayWinParticleSystem();
    void DisableNotIghitedGroup();
    RelayBlock* CreateRelayBlock(const FuseBlockC* fuseBlock) const;
    void OnIgniteGroupTweenerCompleted();
    void LaunchFuseBlock(const FuseBlockC* fuseBlock);
    void LaunchFuseBlockCompleted();
    // A one-shot step of the level after delay seconds of game time.
    void After(float delay, void (LevelM::*step)());

    Engine::Ref<Engine::Transform> m_FireSwimlanesTrans;
    Engine::Object* m_Owner;
    Engine::Ref<CombustibleGroupC> m_StartingCombustibleGroup;
    Engine::Tween m_TimeScaleTweener;
    bool m_IsGeneratingCombustibleGroup = false;
    bool m_IsIgniting = false;
    std::deque<Engine::Ref<RelayBlock>> m_RelayBlocks;
    std::deque<Engine::Ref<RelayBlock>> m_LaunchedRelayBlocks;
    // Reused between calls so that play, once warm, allocates nothing.
    std::vector<Engine::Ref<CombustibleGroupC>> m_GroupScratch;
    Engine::EventToken m_GroupIgnitedToken;
    Engine::EventToken m_GroupBurnedToken;
    Engine::EventToken m_BlockBurnedToken;
};

}  // namespace Vunel::Game
