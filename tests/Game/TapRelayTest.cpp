#include "Game/GameFixture.h"

#include <climits>

#include "Game/RelayBlock.h"

namespace GameTest {
namespace {

using Game::BurningState;
using Game::CombustibleGroupC;
using Game::FuseBlockC;

// Playing with hand-built groups: the lanes exist but generate nothing (no lane is the first
// and none has a source), and burning fuses are set burning in place, so nothing climbs.
class TapRelay : public GameWorld {
protected:
    void Build(int lanes) {
        BuildScene();
        Game::Shared::s_SwimlaneCount = lanes;
        Game::Shared::s_FirstSwimlaneOrder = 99;
        for (int i = 0; i < lanes; ++i) {
            Game::FireSwimlaneC* lane = Game::FireSwimlaneG::GetSingleton().Generate();
            lane->SetOrder(i);
            lane->GetTransform()->SetPosition({-1.0f + i, 0.0f, 0.0f});
            m_Lanes.push_back(lane);
        }
        Framework::GameStateInfo::GetSingleton().Update(GameState::Playing);
        Model().RestoreTimeScale();  // game time = real time here
        Frame();
    }
    CombustibleGroupC* Put(int lane, int fuse, int end) {
        return m_Lanes[static_cast<std::size_t>(lane)]->GetModel()->GenerateCombustibleGroup(Game::BlockPlace(fuse),
                                                                                          Game::BlockPlace(end));
    }
    static FuseBlockC* Burning(CombustibleGroupC* group) {
        group->GetModel()->BurningState = BurningState::Burning;
        group->GetFuseBlock()->GetModel()->BurningState = BurningState::Burning;
        return group->GetFuseBlock();
    }
    static int RelaySprites() {
        int n = 0;
        for (Engine::GameObject* go = Engine::GameObject::Find("RelayBlock"); go; go = nullptr) ++n;
        return n;
    }
    static bool Lit(const CombustibleGroupC* g) { return g->GetBurningState() == BurningState::Burning; }

    std::vector<Game::FireSwimlaneC*> m_Lanes;
};

TEST_F(TapRelay, LowestBurningFuseWithCandidatesRelaysToItsTallestLaterCandidate) {
    Build(3);
    FuseBlockC* low = Burning(Put(0, 2, 4));
    FuseBlockC* high = Burning(Put(2, 5, 8));
    CombustibleGroupC* lowTarget = Put(1, 2, 5);
    Put(0, 5, 8);
    Put(1, 6, 9);  // not on a burning fuse's row
    const auto table = Game::LevelM::GetAllCanIgniteCombustibleGroups(Game::LevelM::GetAllBurningFuseBlocks());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first, low);
    EXPECT_EQ(table[1].first, high);
    EXPECT_EQ(Game::LevelM::GetOptimalCombustibleGroup(table).second, lowTarget);

    // Heights 4, 6, 6 on one row: the later generated of the two tallest.
    std::vector<CombustibleGroupC*> row = {Put(0, 20, 23), Put(1, 20, 25), Put(2, 20, 25)};
    const Game::LevelM::CandidateTable tie = {{low, row}};
    EXPECT_EQ(Game::LevelM::GetOptimalCombustibleGroup(tie).second, row[2]);

    ASSERT_TRUE(Model().CanRelayNow());
    Tap();
    EXPECT_TRUE(Model().IsIgniting());
    EXPECT_FALSE(Model().CanRelayNow());
    Tap();  // during the flight: ignored, but it still sounds
    EXPECT_EQ(TapSounds(), 2);
    EXPECT_EQ(Engine::Vibration::GetCount(), 0);
    EXPECT_FALSE(Lit(lowTarget));
    Frames(25);  // 0.39 s
    EXPECT_FALSE(Lit(lowTarget));
    Frames(2);
    EXPECT_TRUE(Lit(lowTarget));
    EXPECT_FALSE(Model().IsIgniting());
    Frame();
    EXPECT_EQ(RelaySprites(), 0);
    EXPECT_EQ(low->GetWrongChance(), 4);
}

TEST_F(TapRelay, MissCostsEveryBurningFuseAChanceAndVibratesOncePerFuse) {
    Build(3);
    FuseBlockC* a = Burning(Put(0, 2, 4));
    FuseBlockC* b = Burning(Put(1, 3, 6));
    Put(2, 7, 9);  // waiting, but on no burning fuse's row
    // Lane 2 has ignited nothing yet: the highest fuse throws a relay sprite off the screen.
    Tap();
    EXPECT_EQ(Engine::Vibration::GetCount(), 2);
    EXPECT_EQ(a->GetWrongChance(), 3);
    EXPECT_EQ(b->GetWrongChance(), 3);
    EXPECT_EQ(RelaySprites(), 1);
    EXPECT_FALSE(Model().IsIgniting());  // misses do not block taps
    Frames(27);
    EXPECT_EQ(RelaySprites(), 0);

    // Every lane has ignited a group: a miss throws no sprite but still costs.
    for (auto* lane : m_Lanes) lane->GetModel()->IgnitedGroupCount = 1;
    Tap();
    EXPECT_EQ(RelaySprites(), 0);
    EXPECT_EQ(Engine::Vibration::GetCount(), 4);

    // A fuse with its chances spent no longer relays: a candidate on its row is a miss for the
    // fuses that remain.
    b->GetModel()->WrongChance = 1;
    Tap();
    EXPECT_EQ(b->GetWrongChance(), 0);
    CombustibleGroupC* onB = Put(2, 3, 6);
    EXPECT_FALSE(Model().CanRelayNow());
    Tap();
    EXPECT_EQ(b->GetWrongChance(), 0);
    EXPECT_EQ(a->GetWrongChance(), 0);
    Frames(30);
    EXPECT_FALSE(Lit(onB));

    // Nothing burning with chances left: a tap does nothing at all.
    const auto vibrations = Engine::Vibration::GetCount();
    Tap();
    EXPECT_EQ(Engine::Vibration::GetCount(), vibrations);
}

TEST_F(TapRelay, TwoLanesHaveUnlimitedChancesAndAlwaysThrowTheSpriteAcross) {
    Build(2);
    FuseBlockC* fuse = Burning(Put(0, 2, 4));
    fuse->GetTransform()->SetPosition({0.0f, fuse->GetTransform()->GetPosition().y, 0.0f});
    ASSERT_EQ(fuse->GetWrongChance(), INT_MAX);
    for (auto* lane : m_Lanes) lane->GetModel()->IgnitedGroupCount = 1;
    Tap();
    ASSERT_EQ(RelaySprites(), 1);
    Engine::Ref<Engine::Transform> sprite = Engine::GameObject::Find("RelayBlock")->GetTransform();
    Frames(25);  // 0.39 of the 0.4 s flight
    // From x = 0 it leaves on the right, past the view's half width by a block.
    ASSERT_TRUE(sprite);
    EXPECT_NEAR(sprite->GetPosition().x, Game::Shared::GetOrthographicWidth() + 0.94f, 0.01f);
    Frames(2);
    EXPECT_FALSE(sprite);
    EXPECT_EQ(fuse->GetWrongChance(), INT_MAX - 1);
    EXPECT_EQ(Engine::Vibration::GetCount(), 1);
}

TEST_F(TapRelay, TapsActOnlyInPlaying) {
    Build(2);
    Burning(Put(0, 2, 4));
    CombustibleGroupC* target = Put(1, 2, 5);
    Framework::GameStateInfo::GetSingleton().Update(GameState::Win);
    Tap();
    Frames(30);
    EXPECT_FALSE(Lit(target));
    EXPECT_EQ(TapSounds(), 0);
}

}  // namespace
}  // namespace GameTest
