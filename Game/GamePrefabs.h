#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Prefab.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/SpriteAtlas.h"

namespace Vunel::Game {

class AssetTree;
class CombustibleBlockC;
class CombustibleGroupC;
class CountdownNumber;
class EndBlockC;
class FireSwimlaneC;
class FuseBlockC;
class GroupMaskC;
class GroupScoreText;
class LaneRopeSegmentC;
class RelayBlock;

// The object templates of the game model with placeholder looks (flat-colour sprites), as the
// scene hands them to AssetTree. The art replaces the sprites, not the structure.
class GamePrefabs {
public:
    static Engine::Prefab<FuseBlockC> FuseBlock();
    static Engine::Prefab<CountdownNumber> CountdownNumberLabel();
    static Engine::Prefab<CombustibleBlockC> CombustibleBlock();
    static Engine::Prefab<EndBlockC> EndBlock();
    static Engine::Prefab<CombustibleGroupC> CombustibleGroup();
    static Engine::Prefab<GroupMaskC> GroupMask();
    static Engine::Prefab<GroupScoreText> ScoreText();
    static Engine::Prefab<FireSwimlaneC> FireSwimlane();
    static Engine::Prefab<LaneRopeSegmentC> LaneRopeSegment();
    static Engine::Prefab<RelayBlock> Relay();

    // An atlas of `count` flat-colour square sprites named prefix0, prefix1, ...
    static std::shared_ptr<Engine::SpriteAtlas> PlaceholderAtlas(const std::string& name, const std::string& prefix,
                                                                 int count, Engine::Color color);
    // Every template and atlas of the registry (the win effect object is left to the scene).
    static void Fill(AssetTree& tree, int iceCreamCount, int rewardIceCreamCount);
};

}  // namespace Vunel::Game
