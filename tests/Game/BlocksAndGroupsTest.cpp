/*
 * Checks the fuse, box and end blocks, alone and joined into groups, against the game's timeline
 * on a manual clock. Generator singletons create the pieces, an ignition starts tweens, and
 * stepped frames drive those until events and burning states change. Many runs use a predicate
 * that samples values and returns false, so the full time passes and late or extra events are seen
 * too. Time moves in steps of 1/64 s, which is why expected times carry a tolerance of a frame or
 * more.
 */
#include "Game/GameFixture.h"

#include <climits>
#include <cmath>

#include "Engine/Particles/ParticleSystem.h"
#include "Game/CountdownNumber.h"

namespace GameTest {
namespace {

class BlocksAndGroups : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        BuildScene();
    }
    // A group of n rows placed on rows fuse.. of a bare lane object.
    Game::CombustibleGroupC* MakeGroup(int rows, int fuse) {
        // The lane is created on first use and then shared by all groups of the test.
        if (!m_Lane) m_Lane = Engine::GameObject::Create("Lane", Lanes)->GetTransform();
        // The row count reaches the new group through the generator singleton, so it must be set
        // before Generate.
        Game::CombustibleGroupG::GetSingleton().SetArg({rows});
        Game::CombustibleGroupC* group = Game::CombustibleGroupG::GetSingleton().Generate();
        group->InitElevation(m_Lane, fuse);
        return group;
    }
    Engine::Transform* m_Lane = nullptr;
};

TEST_F(BlocksAndGroups, GroupHoldsOneFuseBoxesBelowTheTopAndAHiddenEndBlock) {
    Game::CombustibleGroupC* group = MakeGroup(4, 2);
    const auto& boxes = group->GetModel()->GetCombustibleBlocks();
    // Four rows with the fuse on row 2 give rows - 1 = 3 boxes on rows 2, 3 and 4, and the end
    // block on row 2 + 4 - 1 = 5.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(group->GetFuseBlock()->GetElevation(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->GetElevation(), 2 + i);
    EXPECT_EQ(group->GetEndBlockElevation(), 5);
    // This box shares the fuse's row, so it stays hidden behind the fuse.
    EXPECT_FALSE(boxes[0]->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(boxes[1]->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(group->GetEndBlock()->GetGameObject()->IsActiveSelf());
    // A row is one unit high and row 0 lies at -4.5, so row 2 is at -2.5.
    EXPECT_FLOAT_EQ(group->GetFuseBlock()->GetTransform()->GetPosition().y, -4.5f + 2.0f);
    // The frame is centred between the fuse row and the top row.
    EXPECT_FLOAT_EQ(group->GetTransform()->GetPosition().y, -4.5f + 3.5f);
    EXPECT_EQ(group->GetFuseBlock()->GetWrongChance(), INT_MAX);  // two lanes
}

TEST_F(BlocksAndGroups, FuseClimbsOneRowEveryFourTenthsThenBurnsOut) {
    // For an offset n above 0 the fuse burns out after 0.4 n seconds, raises n - 1 events and
    // stops on row n - 1. Offset 3 gives events at 0.4 and 0.8 s, burnout at 1.2 s and row 2.
    // Offset 0 keeps burning in place.
    struct Case {
        int offset;
        int burnedEvents;
        float burnedAt;  // < 0: never Burned
    };
    for (const Case c : {Case{0, 0, -1.0f}, Case{1, 0, 0.4f}, Case{3, 2, 1.2f}, Case{6, 5, 2.4f}}) {
        SCOPED_TRACE(c.offset);
        Game::FuseBlockC* fuse = Game::FuseBlockG::GetSingleton().Generate();
        fuse->SetElevation(0);
        std::vector<float> climbs;
        const float t0 = Now();
        auto token = Game::FuseBlockM::BlockBurned.Add([&] { climbs.push_back(Now() - t0); });
        fuse->Ignite(c.offset);
        EXPECT_EQ(fuse->GetBurningState(), Game::BurningState::Burning);
        float burnedAt = -1.0f;
        // Runs the full 3 s, past the longest burnout at 2.4 s.
        RunUntil([&] {
            if (burnedAt < 0 && fuse->GetBurningState() == Game::BurningState::Burned) burnedAt = Now() - t0;
            return false;
        }, 3.0f);
        // The event is static and outlives this pass, while the handler refers to locals of the
        // loop body. It is removed before the ASSERT, which would leave the test on failure.
        Game::FuseBlockM::BlockBurned.Remove(token);
        ASSERT_EQ(static_cast<int>(climbs.size()), c.burnedEvents);
        // 0.4 s is 25.6 frames, so the first climb can be seen at frame 26, or 0.40625 s; hence
        // the tolerance of one frame.
        for (int k = 0; k < c.burnedEvents; ++k) EXPECT_NEAR(climbs[static_cast<std::size_t>(k)], 0.4f * (k + 1), c_Dt);
        EXPECT_EQ(fuse->GetElevation(), c.offset > 0 ? c.offset - 1 : 0);
        if (c.burnedAt < 0) {
            EXPECT_LT(burnedAt, 0.0f);
        } else {
            EXPECT_NEAR(burnedAt, c.burnedAt, c_Dt);
            EXPECT_FALSE(fuse->GetGameObject()->IsActiveSelf());
        }
    }
}

// The fire is particles held inactive until the ignition; it burns while the fuse climbs and goes
// out when the burned fuse is hidden.
TEST_F(BlocksAndGroups, IgnitionLightsTheFireWhichGoesOutWithTheBurnedFuse) {
    Game::FuseBlockC* fuse = Game::FuseBlockG::GetSingleton().Generate();
    ASSERT_TRUE(fuse->FireParticleSystem);
    auto* fire = fuse->FireParticleSystem->GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(fire);
    EXPECT_FALSE(fire->IsActiveAndEnabled());
    fuse->SetElevation(0);
    fuse->Ignite(2);
    // Eight frames are 0.125 s, well before the first climb at 0.4 s.
    Frames(8);
    EXPECT_TRUE(fire->IsPlaying());
    EXPECT_GT(fire->GetParticleCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return fuse->GetBurningState() == Game::BurningState::Burned; }, 1.0f));
    // No frame runs between the burned state and these checks, so the particles must be gone in
    // the same frame.
    EXPECT_FALSE(fire->IsPlaying());
    EXPECT_EQ(fire->GetParticleCount(), 0);
}

TEST_F(BlocksAndGroups, GroupBurnsOutOnTheTimelineOfItsHeight) {
    // Each further row adds 0.4 s to the end block's time and 0.85 s to the group's: 0.4 * 3 + 0.2
    // = 1.4 and 0.85 * 3 + 0.3 = 2.85 for three rows.
    struct Case {
        int rows;
        float endBurned;
        float groupBurned;
    };
    for (const Case c : {Case{3, 1.4f, 2.85f}, Case{4, 1.8f, 3.7f}, Case{5, 2.2f, 4.55f}, Case{6, 2.6f, 5.4f}}) {
        SCOPED_TRACE(c.rows);
        // Starting at rows 60, 80, 100 and 120 keeps the groups of the four cases apart on their
        // shared lane.
        Game::CombustibleGroupC* group = MakeGroup(c.rows, 20 * c.rows);
        const float t0 = Now();
        float endAt = -1.0f, groupAt = -1.0f;
        group->GetEndBlock()->GetModel()->Burned.Add([&] { endAt = Now() - t0; });
        group->SetBurnedEvent(nullptr, [&] { groupAt = Now() - t0; });
        group->Ignite();
        group->Ignite();  // a second call does nothing
        ASSERT_TRUE(RunUntil([&] { return groupAt >= 0.0f; }, 7.0f)) << endAt;
        EXPECT_NEAR(endAt, c.endBurned, c_Dt);
        // Tweens made in callbacks start on the next tick: up to three frames of quantisation.
        EXPECT_NEAR(groupAt, c.groupBurned, 3 * c_Dt);
        EXPECT_EQ(group->GetBurningState(), Game::BurningState::Burned);
        for (const auto& box : group->GetModel()->GetCombustibleBlocks()) EXPECT_FALSE(box->GetGameObject()->IsActiveSelf());
        EXPECT_TRUE(group->GetEndBlock()->GetGameObject()->IsActiveSelf());
    }
}

TEST_F(BlocksAndGroups, DelayedIgnitionRefusesNegativeAndNanAndDiesWithAReleasedGroup) {
    Game::CombustibleGroupC* group = MakeGroup(3, 0);
    group->Ignite(-1.0f);
    // NaN compares false with everything, so a plain test for a negative delay would let it
    // through.
    group->Ignite(std::nanf(""));
    Frames(40);
    EXPECT_EQ(group->GetBurningState(), Game::BurningState::WaitingToBurn);

    group->GetFuseBlock()->Ignite(2);  // pending climb tweens on the fuse as well
    int ignitions = 0;
    group->SetIgnitedEvent(nullptr, [&] { ++ignitions; });
    group->Ignite(0.4f);
    // Counted after both ignitions, so it includes the fuse's climb and the group's delay.
    const int alive = Engine::TweenManager::AliveCount();
    EXPECT_GT(alive, 0);
    Game::CombustibleGroupG::GetSingleton().GetGeneratorCollection().Release(group);
    // Only a drop is required, as other objects in the scene may have tweens of their own.
    EXPECT_LT(Engine::TweenManager::AliveCount(), alive);
    // Sixty frames are about 0.94 s, past the 0.4 s delay, so a surviving tween would have fired
    // by now.
    Frames(60);
    EXPECT_EQ(ignitions, 0);
    // Releasing the group must hand back its fuse, boxes and end block as well, leaving all four
    // collections empty.
    EXPECT_EQ(Game::CombustibleGroupG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_EQ(Game::FuseBlockG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_EQ(Game::CombustibleBlockG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_EQ(Game::EndBlockG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
}

TEST_F(BlocksAndGroups, CountdownShowsThreeTwoOneAndSetsPlayingOnlyFromReady) {
    for (const GameState state : {GameState::Ready, GameState::Win}) {
        SCOPED_TRACE(static_cast<int>(state));
        Framework::GameStateInfo::GetSingleton().Update(state);
        Game::FuseBlockC* fuse = Game::FuseBlockG::GetSingleton().Generate();
        fuse->StartCountdown();
        std::vector<std::string> shown;
        RunUntil([&] {
            // Looked up anew each frame because the label exists only while the countdown runs.
            // Repeats of the same text are dropped, leaving one entry per number.
            auto* label = fuse->GetComponentInChildren<Game::CountdownNumber>();
            const std::string text = label && label->CountdownTextPro ? label->CountdownTextPro->GetText() : "";
            if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
            return false;
        }, 3.2f);
        EXPECT_EQ(shown, (std::vector<std::string>{"<sprite index=3>", "<sprite index=2>", "<sprite index=1>"}));
        EXPECT_EQ(fuse->GetComponentInChildren<Game::CountdownNumber>(), nullptr);
        // From Win the numbers still run, but the state is left alone.
        EXPECT_EQ(State(), state == GameState::Ready ? GameState::Playing : GameState::Win);
    }
}

TEST_F(BlocksAndGroups, WrongChancesByLaneCountAndNoVibrationWhenSpent) {
    Game::Shared::s_SwimlaneCount = 3;
    Game::FuseBlockC* fuse = Game::FuseBlockG::GetSingleton().Generate();
    ASSERT_EQ(fuse->GetWrongChance(), 4);
    // Six calls on four chances: the last two leave the count at 0 and do not vibrate.
    for (int i = 0; i < 6; ++i) fuse->ConsumeWrongChance();
    EXPECT_EQ(fuse->GetWrongChance(), 0);
    EXPECT_EQ(Engine::Vibration::GetCount(), 4);
}

}  // namespace
}  // namespace GameTest
