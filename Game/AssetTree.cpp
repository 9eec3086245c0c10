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
    if (value && value->GetState() == Framework::GameState::Initialized) InitGenerator();
}

void AssetTree::InitGenerator() {
    FireSwimlaneG::GetSingleton().ControllerTemplate = FireSwimlaneTemplate;
    LaneRopeSegmentG::GetSingleton().ControllerTemplate = LaneRopeSegmentTemplate;
    CombustibleGroupG::GetSingleton().ControllerTemplate = CombustibleGroupTemplate;
    FuseBlockG::GetSingleton().ControllerTemplate = FuseBlockTemplate;
    CombustibleBlockG::GetSingleton().ControllerTemplate = CombustibleBlockTemplate;
    EndBlockG::GetSingleton().ControllerTemplate = EndBlockTemplate;
}

}  // namespace Vunel::Game
