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
struct PrefabLook;

// The object templates of the game model, one builder each: the objects, components and field
// values the scene hands to AssetTree, with the fuse's fire as particles and the countdown in
// rich-text digits. The pictures come from a look (PrefabLook); a piece whose look has no sprite
// keeps an empty renderer. The builders hold the look's sprites, not the look.
//
//   // On the AssetTree, before Shared is made (LevelMax reads the atlases).
//   GamePrefabs::Fill(*tree, PrefabLook::FromArt());
class GamePrefabs {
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

    static Engine::Prefab<FuseBlockC> FuseBlock(const PrefabLook& look);
    static Engine::Prefab<CountdownNumber> CountdownNumberLabel(const PrefabLook& look);
    static Engine::Prefab<CombustibleBlockC> CombustibleBlock(const PrefabLook& look);
    static Engine::Prefab<EndBlockC> EndBlock(const PrefabLook& look);
    static Engine::Prefab<CombustibleGroupC> CombustibleGroup(const PrefabLook& look);
    static Engine::Prefab<GroupMaskC> GroupMask(const PrefabLook& look);
    static Engine::Prefab<GroupScoreText> ScoreText(const PrefabLook& look);
    static Engine::Prefab<FireSwimlaneC> FireSwimlane(const PrefabLook& look);
    static Engine::Prefab<LaneRopeSegmentC> LaneRopeSegment(const PrefabLook& look);
    static Engine::Prefab<RelayBlock> Relay(const PrefabLook& look);

    // The win effect: an inactive scene object (confetti and stars) that plays once each time
    // it is activated, then deactivates itself.
    static Engine::GameObject* BuildWinParticleSystem(const PrefabLook& look);

    // Every template, the look's four atlases and a new win effect object.
    static void Fill(AssetTree& tree, const PrefabLook& look);
};

}  // namespace Vunel::Game
