/*
 * Registers for game-state changes in Awake and removes itself in OnDestroy. When the notified
 * state is Initialized, it passes the block, lane and group templates to the generator singletons
 * that build from them.
 */
#include "Game/AssetTree.h"

#include "Game/CombustibleBlockG.h"
#include "Game/CombustibleGroupG.h"
#include "Game/EndBlockG.h"
#include "Game/FireSwimlaneG.h"
#include "Game/FuseBlockG.h"
#include "Game/LaneRopeSegmentG.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

void AssetTree::Awake() {
    SingletonComponent::Awake();
    Subscribe();
}

void AssetTree::OnDestroy() { Unsubscribe(); }

void AssetTree::Subscribe() { Framework::GameStateInfo::GetSingleton().Subscribe(this); }

void AssetTree::Unsubscribe() { Framework::GameStateInfo::GetSingleton().Unsubscribe(this); }

void AssetTree::OnNext(Framework::GameStateInfo* value) {
    // A null value and every other state are ignored. A repeated Initialized just sets the same
    // templates again.
    if (value && value->GetState() == Framework::GameState::Initialized) HandleInitializedState();
}

void AssetTree::HandleInitializedState() { InitGenerator(); }

void AssetTree::InitGenerator() {
    // GroupMaskTemplate, GroupScoreTextTemplate and RelayBlockTemplate are not handed over here; a
    // template only reaches a generator through its own line below.
    FireSwimlaneG::GetSingleton().SetControllerTemplate(FireSwimlaneTemplate);
    LaneRopeSegmentG::GetSingleton().SetControllerTemplate(LaneRopeSegmentTemplate);
    CombustibleGroupG::GetSingleton().SetControllerTemplate(CombustibleGroupTemplate);
    FuseBlockG::GetSingleton().SetControllerTemplate(FuseBlockTemplate);
    CombustibleBlockG::GetSingleton().SetControllerTemplate(CombustibleBlockTemplate);
    EndBlockG::GetSingleton().SetControllerTemplate(EndBlockTemplate);
}

}  // namespace Vunel::Game
