#pragma once

#include <memory>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/SpriteAtlas.h"

namespace Vunel::Game {

class FireSwimlaneC;
class LaneRopeSegmentC;
class CombustibleGroupC;
class GroupMaskC;
class GroupScoreText;
class FuseBlockC;
class CombustibleBlockC;
class EndBlockC;
class RelayBlock;

// The scene's registry of object templates and sprite atlases. On every Initialized it hands
// six templates to their generators.
class AssetTree final : public BaseLib::Framework::SingletonComponent<AssetTree>,
                        public BaseLib::Common::IObserver<BaseLib::Framework::GameStateInfo>,
                        public BaseLib::Common::ISubscriber {
public:
    Engine::Prefab<FireSwimlaneC> FireSwimlaneTemplate;
    Engine::Prefab<LaneRopeSegmentC> LaneRopeSegmentTemplate;
    Engine::Prefab<CombustibleGroupC> CombustibleGroupTemplate;
    Engine::Prefab<GroupMaskC> GroupMaskTemplate;
    Engine::Prefab<GroupScoreText> GroupScoreTextTemplate;
    Engine::Prefab<FuseBlockC> FuseBlockTemplate;
    Engine::Prefab<CombustibleBlockC> CombustibleBlockTemplate;
    Engine::Prefab<EndBlockC> EndBlockTemplate;
    Engine::Prefab<RelayBlock> RelayBlockTemplate;
    std::shared_ptr<Engine::SpriteAtlas> GiftBoxAtlas;
    std::shared_ptr<Engine::SpriteAtlas> IceCreamAtlas;
    std::shared_ptr<Engine::SpriteAtlas> RewardIceCreamAtlas;
    std::shared_ptr<Engine::SpriteAtlas> EnvironmentAtals;
    // A scene object moved and activated in place on a win, not a template.
    Engine::Ref<Engine::GameObject> WinParticleSystem;

    void Awake() override;
    void OnDestroy() override;

    void OnNext(BaseLib::Framework::GameStateInfo* value) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    // What Initialized asks for: InitGenerator.
    void HandleInitializedState();
    // Hands the six templates to their generators.
    void InitGenerator();
};

}  // namespace Vunel::Game
