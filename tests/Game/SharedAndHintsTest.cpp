/*
 * Runs a built scene frame by frame to check how the stored level sets lanes and aim, how rows and
 * the camera target are computed, when hints pause play, and when lane ropes exist. BuildScene
 * comes first in each test, at level 1 unless a level is passed, and fills the static Game::Shared
 * values and the singleton generators that the checks read. From there the tests move the game on
 * through state changes, frames and taps. Because that state is static, a test that builds several
 * scenes calls StartOver between them.
 */
#include "Game/GameFixture.h"

#include <climits>

#include "Game/LaneRopeSegmentC.h"

namespace GameTest {
namespace {

class SharedModel : public GameWorld {};

TEST_F(SharedModel, LevelGivesLanesAndAim) {
    BuildScene();
    const int levelMax = Game::Shared::GetLevelMax();
    ASSERT_EQ(levelMax, c_LevelMax);
    struct Case {
        int level, lanes, aim;
    };
    // The levels sit at the edges of each band: two lanes up to 2, three from 3 to 5, four from 6
    // to 8, five from 9 on. The aim equals the level up to levelMax and becomes INT_MAX one level
    // past it.
    for (const Case c : {Case{1, 2, 1}, Case{2, 2, 2}, Case{3, 3, 3}, Case{5, 3, 5}, Case{6, 4, 6}, Case{8, 4, 8},
                         Case{9, 5, 9}, Case{12, 5, 12}, Case{levelMax, 5, levelMax}, Case{levelMax + 1, 5, INT_MAX}}) {
        SharedState->SetLevel(c.level);
        EXPECT_EQ(Game::Shared::s_SwimlaneCount, c.lanes) << c.level;
        EXPECT_EQ(Game::Shared::s_SwimlaneGroupAim, c.aim) << c.level;
    }
    // The first count whose limit exceeds the level wins, ascending or not.
    for (auto* s : {&SharedState->m_SwimlaneCountLevelLimit2Setting, &SharedState->m_SwimlaneCountLevelLimit3Setting,
                    &SharedState->m_SwimlaneCountLevelLimit4Setting, &SharedState->m_SwimlaneCountLevelLimit5Setting})
        (*s)->SetRemote(5);
    // Level 4 is below all four limits of 5, so the first one checked, two lanes, wins, although
    // levels 3 and 5 gave three lanes above.
    SharedState->SetLevel(4);
    EXPECT_EQ(Game::Shared::s_SwimlaneCount, 2);
    SharedState->m_OpeationGuideLimitSetting->SetRemote(10);
    // The remote 10 is not taken as it stands; the getter still answers 3.
    EXPECT_EQ(SharedState->GetOperationGuideLimit(), 3);
}

TEST_F(SharedModel, StoredLevelThatIsNoPositiveIntCountsAsAbsent) {
    for (int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        StartOver();
        BuildScene(stored);
        EXPECT_EQ(Game::Shared::s_Level, 1);
        EXPECT_EQ(Game::Shared::s_SwimlaneCount, 2);
    }
    StartOver();
    // A valid stored level as the contrast: 7 lies in the band from 6 to 8, so it gives four
    // lanes.
    BuildScene(7);
    EXPECT_EQ(Game::Shared::s_Level, 7);
    EXPECT_EQ(Game::Shared::s_SwimlaneCount, 4);
}

// Init is what creation runs: subscribed again (a duplicate the protocol ignores) and the camera
// measured anew; InitProperties changes nothing.
TEST_F(SharedModel, InitSubscribesAndMeasuresTheCameraAgain) {
    BuildScene();
    ASSERT_FLOAT_EQ(Game::Shared::GetOrthographicHeight(), 5.0f);
    Camera->SetOrthographicSize(8.0f);
    SharedState->InitProperties();
    // The camera is already at 8, so the old 5 shows that the height is a stored measurement, not
    // read from the camera on each call.
    EXPECT_FLOAT_EQ(Game::Shared::GetOrthographicHeight(), 5.0f);
    SharedState->Init();
    EXPECT_FLOAT_EQ(Game::Shared::GetOrthographicHeight(), 8.0f);
    // The width follows the newly measured height: 8 * 9 / 16 = 4.5.
    EXPECT_FLOAT_EQ(Game::Shared::GetOrthographicWidth(), 4.5f);
    EXPECT_EQ(Game::Shared::s_Level, 1);
    // No SetLevel here: the config change alone has to reach the level and lane count, which
    // proves the subscription still works after the second Init.
    Framework::ConfigInfo::GetSingleton().SetConfig(Game::Shared::c_LevelKey, Framework::ConfigValue(int32_t{6}));
    EXPECT_EQ(Game::Shared::s_Level, 6);
    EXPECT_EQ(Game::Shared::s_SwimlaneCount, 4);
}

// The templates go to their generators on Initialized, and again on every call.
TEST_F(SharedModel, AssetTreeHandsTheTemplatesToTheGeneratorsOnInitialized) {
    BuildScene();
    const auto handedOver = [] {
        return Game::FireSwimlaneG::GetSingleton().GetControllerTemplate() &&
               Game::LaneRopeSegmentG::GetSingleton().GetControllerTemplate() &&
               Game::CombustibleGroupG::GetSingleton().GetControllerTemplate() &&
               Game::FuseBlockG::GetSingleton().GetControllerTemplate() &&
               Game::CombustibleBlockG::GetSingleton().GetControllerTemplate() &&
               Game::EndBlockG::GetSingleton().GetControllerTemplate();
    };
    // The generators' templates taken away, the scene left as it is.
    const auto takeAway = [] {
        Game::FireSwimlaneG::GetSingleton().SetControllerTemplate({});
        Game::LaneRopeSegmentG::GetSingleton().SetControllerTemplate({});
        Game::CombustibleGroupG::GetSingleton().SetControllerTemplate({});
        Game::FuseBlockG::GetSingleton().SetControllerTemplate({});
        Game::CombustibleBlockG::GetSingleton().SetControllerTemplate({});
        Game::EndBlockG::GetSingleton().SetControllerTemplate({});
    };
    EXPECT_TRUE(handedOver());
    // Emptied before each of the two routes, so templates left from an earlier hand-over cannot
    // make the check pass.
    takeAway();
    ASSERT_FALSE(handedOver());
    Tree->HandleInitializedState();
    EXPECT_TRUE(handedOver());
    takeAway();
    Tree->OnNext(&Framework::GameStateInfo::GetSingleton());  // the state is Initialized
    EXPECT_TRUE(handedOver());
}

TEST_F(SharedModel, RowsRoundHalfToEven) {
    BuildScene();
    // Row r lies at y = r - 4.5, so y = 6 is row 10.5 and y = 7 is row 11.5. Both are exact ties
    // in float; rounding half up would give 11 for the first.
    EXPECT_EQ(Game::BlockPlace::GetElevation(-4.5f + 10.5f), 10);
    EXPECT_EQ(Game::BlockPlace::GetElevation(-4.5f + 11.5f), 12);
    EXPECT_FLOAT_EQ(Game::BlockPlace::GetPosY(3), -1.5f);
}

TEST_F(SharedModel, CameraTargetEasesUpNeverDownAndRestartsOnANewBlock) {
    BuildScene();
    Engine::Transform* followed = Engine::GameObject::Create("Followed")->GetTransform();
    followed->SetPosition({0.0f, -3.0f, 0.0f});  // goal -1 lies below the target
    Target->SetTopFuseBlockTrans(followed);
    Frames(10);
    EXPECT_FLOAT_EQ(Target->GetTransform()->GetPosition().y, 0.0f);
    // The goal is two units above the followed block, so y = 3 gives 5.
    followed->SetPosition({0.0f, 3.0f, 0.0f});
    Frame();  // factor 0: no visible step
    EXPECT_FLOAT_EQ(Target->GetTransform()->GetPosition().y, 0.0f);
    Frames(80);  // the factor passed 1: snapped to the goal
    EXPECT_FLOAT_EQ(Target->GetTransform()->GetPosition().y, 5.0f);
    // The goal drops to 3, below the target's 5, so the target must stay where it is.
    followed->SetPosition({0.0f, 1.0f, 0.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(Target->GetTransform()->GetPosition().y, 5.0f);
}

// Counts the showings of the hint: showing it activates its object.
class EnableCounter final : public Engine::Behaviour {
public:
    void OnEnable() override { ++Count; }
    int Count = 0;
};

class Hints : public GameWorld {};

TEST_F(Hints, SlotsFollowTheNextLowerFusesAndEachShowsOnce) {
    BuildScene();
    // Matches none of the lane orders 0 to 2, so no lane acts as the first and the groups put by
    // hand are the only ones.
    Game::Shared::s_FirstSwimlaneOrder = 99;
    std::vector<Game::FireSwimlaneM*> lanes;
    for (int i = 0; i < 3; ++i) {
        auto* lane = Game::FireSwimlaneG::GetSingleton().Generate();
        lane->SetOrder(i);
        lanes.push_back(lane->GetModel());
    }
    Frame();
    auto put = [&](int lane, int fuse, int end) {
        return lanes[static_cast<std::size_t>(lane)]->GenerateCombustibleGroup(Game::BlockPlace(fuse),
                                                                               Game::BlockPlace(end));
    };
    Game::CombustibleGroupC* start = put(0, 0, 5);
    Game::CombustibleGroupC* second = put(1, 2, 6);
    Game::CombustibleGroupC* third = put(2, 3, 7);
    put(0, 6, 9);  // lane 0 again, above its first group
    put(2, 8, 10);
    // The starting group on row 0; fuses on rows 2, 3, 6: second is row 2, third row 3.
    Framework::GameStateInfo::GetSingleton().Update(GameState::Ready);
    // Picks the starting group while the state is Ready; the change to Playing then fills the
    // three fuse slots from it.
    Model().ReadyToIgnite();
    ASSERT_EQ(Model().GetStartingCombustibleGroup(), start);
    Framework::GameStateInfo::GetSingleton().Update(GameState::Playing);
    EXPECT_EQ(SharedState->FirstFuseBlock.Get(), start->GetFuseBlock());
    EXPECT_EQ(SharedState->SecondFuseBlock.Get(), second->GetFuseBlock());
    ASSERT_NE(SharedState->ThirdFuseBlock.Get(), nullptr);
    EXPECT_EQ(SharedState->ThirdFuseBlock->GetElevation(), 3);
    // Added while the hint is hidden, so OnEnable first counts when the hint is really shown.
    auto* showings = Guide->GetGameObject()->AddComponent<EnableCounter>();
    Frame();
    EXPECT_FALSE(Guide->IsShown());

    // The first hint: the starting fire reaches the row of the second group's fuse.
    ASSERT_TRUE(RunUntil([&] { return Guide->IsShown(); }, 3.0f));
    EXPECT_EQ(start->GetFuseBlock()->GetElevation(), 2);
    // The slot is emptied as its hint shows, which keeps the same hint from coming up again.
    EXPECT_EQ(SharedState->FirstFuseBlock.Get(), nullptr);
    const float shownAt = Now();
    Frames(5);
    // The hint holds the game still until a press on it.
    EXPECT_TRUE(Guide->IsShown());
    EXPECT_FLOAT_EQ(Now(), shownAt);
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 0.0f);
    // The hint takes this tap and no relay starts, so the relay below needs a tap of its own.
    Tap();
    EXPECT_FALSE(Guide->IsShown());
    EXPECT_GT(Engine::Time::GetTimeScale(), 0.0f);
    Frame();
    EXPECT_GT(Now(), shownAt);

    // The second: the fire relayed to the second group reaches the row of the third's fuse.
    ASSERT_TRUE(Model().CanRelayNow());
    Tap();
    // The second group's fire climbs from row 2 to row 3, where the third group's fuse waits.
    ASSERT_TRUE(RunUntil([&] { return Guide->IsShown(); }, 3.0f));
    EXPECT_EQ(second->GetBurningState(), Game::BurningState::Burning);
    EXPECT_EQ(second->GetFuseBlock()->GetElevation(), 3);
    EXPECT_EQ(third->GetFuseBlock()->GetElevation(), 3);
    EXPECT_EQ(SharedState->SecondFuseBlock.Get(), nullptr);
    EXPECT_EQ(State(), GameState::Playing);
    Tap();
    EXPECT_FALSE(Guide->IsShown());

    // Each showed once: the fire burns on without a third.
    EXPECT_FALSE(RunUntil([&] { return Guide->IsShown(); }, 3.0f));
    // The counter also catches a showing too short for the polling above to see.
    EXPECT_EQ(showings->Count, 2);
}

TEST_F(Hints, OnlyLevelsBelowTheLimitHaveHints) {
    // Level 2 is already outside the hint limit, so the slots stay empty even in Playing.
    BuildScene(2);
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Playing; }, 7.0f));
    EXPECT_EQ(SharedState->FirstFuseBlock.Get(), nullptr);
    EXPECT_EQ(SharedState->SecondFuseBlock.Get(), nullptr);
}

class Ropes : public GameWorld {};

TEST_F(Ropes, TwoLaneLevelsGetOneRopeOfTenSegmentsReleasedOnLose) {
    BuildScene();
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Playing; }, 7.0f));
    const auto segments = Game::LaneRopeSegmentG::GetSingleton().GetElements();
    // Must stop the test on a mismatch, since segments[9] is read below.
    ASSERT_EQ(segments.size(), 10u);
    EXPECT_NE(Engine::GameObject::Find("LaneRopes/LaneRope_0"), nullptr);
    EXPECT_FLOAT_EQ(segments[9]->TriangleSpriteRenderer->GetColor().a, 0.55f);
    // A segment fades where a group of another lane passes a waiting fuse's row.
    for (const auto& handle : segments) {
        const int row = handle->GetElevation();
        bool crossing = false;
        // Works out the expected fade from the groups themselves: c gives the fuse row, g is a
        // group of another lane that covers it, both ends included. With a fuse on row 2 in lane 0
        // and a group from row 1 to 4 in lane 1, the segment on row 2 fades.
        for (const auto& c : Game::CombustibleGroupG::GetSingleton().GetElements())
            for (const auto& g : Game::CombustibleGroupG::GetSingleton().GetElements())
                crossing = crossing || (c->GetFuseBlockElevation() == row && g->SwimlaneOrder != c->SwimlaneOrder &&
                                        g->GetFuseBlockElevation() <= row && g->GetEndBlockElevation() >= row);
        EXPECT_EQ(handle->IsInvisible(), crossing) << "row " << row;
    }
    // Level 1 shows hints that stop game time, so they have to be closed on the way or Lose would
    // never come.
    ASSERT_TRUE(RunClosingHints([&] { return State() == GameState::Lose; }, 30.0f));
    Frame();
    EXPECT_EQ(Game::LaneRopeSegmentG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_EQ(Engine::GameObject::Find("LaneRopes/LaneRope_0"), nullptr);
}

TEST_F(Ropes, ThreeLaneLevelsHaveNone) {
    BuildScene(3);
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Playing; }, 7.0f));
    EXPECT_EQ(Game::LaneRopeSegmentG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    // Shows that the level was really built, so the rope count of 0 does not come from an empty
    // scene.
    EXPECT_EQ(Game::FireSwimlaneG::GetSingleton().GetGeneratorCollection().GetCount(), 3);
}

TEST_F(Ropes, OverMovesToRestoreOnlyWhileStillOver) {
    BuildScene();
    Framework::GameStateInfo::GetSingleton().Update(GameState::Over);
    Framework::GameStateInfo::GetSingleton().Update(GameState::Restore);  // pressed at once
    // Gives the move that Over set up time to come due; if it still fired, the recorder would hold
    // a second Restore.
    Frames(40);
    int restores = 0;
    for (const auto& c : Recorder.Changes) restores += c.State == GameState::Restore ? 1 : 0;
    EXPECT_EQ(restores, 1);
}

}  // namespace
}  // namespace GameTest
