#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"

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

// The object templates of the game model with the game's art (the atlases built from
// assets/art, see docs/art.md): the same objects, components and fields as GamePrefabs, with
// real sprites, the fuse's fire as particles and the countdown in digit sprites. A sprite
// missing from its atlas is logged when the template is made and leaves its renderer empty.
//
//   ArtPrefabs::Fill(*tree);  // on the AssetTree, before Shared (LevelMax reads the atlases)
class ArtPrefabs {
public:
    // Sorting orders of the world, back to front. Frames lie under the blocks, the burning fuse
    // over the boxes it climbs through, the flying relay over everything in the field.
    static constexpr int c_BackdropOrder = -100;
    static constexpr int c_LaneOrder = -50;
    static constexpr int c_RopeOrder = -10;
    static constexpr int c_FrameOrder = 0;
    static constexpr int c_BlockOrder = 1;  // gift boxes and the end block; +1 while sucked in
    static constexpr int c_FuseOrder = 3;
    static constexpr int c_FireOrder = 4;
    static constexpr int c_PhoenixOrder = 5;
    static constexpr int c_ScoreTextOrder = 4;  // GroupScoreText sets it again when it starts
    static constexpr int c_RelayOrder = 7;
    static constexpr int c_RelayPhoenixOrder = 8;
    static constexpr int c_WinEffectOrder = 10;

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

    // The win effect: an inactive scene object (confetti and stars) that plays once each time
    // it is activated, then deactivates itself.
    static Engine::GameObject* BuildWinParticleSystem();

    // Every template, the four atlases and a new win effect object.
    static void Fill(AssetTree& tree);
};

}  // namespace Vunel::Game
