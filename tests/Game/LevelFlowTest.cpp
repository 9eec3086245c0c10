#include "Game/GameFixture.h"

#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "Engine/Core/FrameHooks.h"

namespace GameTest {
namespace {

class LevelFlow : public GameWorld {
protected:
    int StoredLevel() const {
        const auto value = Framework::ConfigData::GetSingleton().Get(Game::Shared::c_LevelKey);
        const auto* level = value ? std::get_if<int32_t>(&*value) : nullptr;
        return level ? *level : -1;
    }
    // A press in the next frame: presses are handled in the frame's input step, after its clock
    // has moved on and before its tweens are stepped.
    static void PressInNextFrame(std::function<void()> press) {
        Engine::FrameHooks::Add(Engine::FrameStep::Input, [press, frame = Engine::Time::GetFrameCount() + 1] {
            if (Engine::Time::GetFrameCount() == frame) press();
        });
        Frame();
    }
    // Taps whenever a relay is possible, as the autoplayer will.
    bool PlayUntil(GameState state, float seconds) {
        return RunClosingHints(
            [&] {
                if (Model().CanRelayNow()) Tap();
                return Recorder.Find(state) != nullptr;
            },
            seconds);
    }
};

TEST_F(LevelFlow, FirstStartStoresLevelOneWithTwoLanesAndAimOne) {
    BuildScene();
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(Game::Shared::s_Level, 1);
    EXPECT_EQ(Game::Shared::s_SwimlaneCount, 2);
    EXPECT_EQ(Game::Shared::s_SwimlaneGroupAim, 1);
    EXPECT_FLOAT_EQ(Game::Shared::GetFireSwimlanePosY(), -4.5f);
    EXPECT_FLOAT_EQ(Lanes->GetPosition().y, -4.5f);
}

TEST_F(LevelFlow, NeverTappedLevelOneIsLostWhenItsStartingGroupBurnsOut) {
    BuildScene();
    const float start = Now();
    StartLevel();
    ASSERT_EQ(State(), GameState::Ready);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Playing; }, 7.0f));
    const StateChange* playing = Recorder.Find(GameState::Playing);
    // Three chained delays (1.5, 0.8 and the 3 s countdown) each start on the next tick.
    EXPECT_GE(playing->Time - start, 5.3f - 1e-4f);
    EXPECT_LE(playing->Time - start, 5.3f + 3 * c_Dt + 1e-4f);
    EXPECT_FLOAT_EQ(playing->TimeScale, 0.6f);
    ASSERT_EQ(Game::FireSwimlaneG::GetSingleton().GetGeneratorCollection().GetCount(), 2);
    Game::CombustibleGroupC* starting = Model().GetStartingCombustibleGroup();
    ASSERT_NE(starting, nullptr);
    EXPECT_EQ(starting->GetBurningState(), Game::BurningState::Burning);
    EXPECT_LE(starting->GetFuseBlockElevation(), 1);

    ASSERT_TRUE(RunClosingHints([&] { return State() == GameState::Lost; }, 30.0f));
    const StateChange* lose = Recorder.Find(GameState::Lose);
    const StateChange* lost = Recorder.Find(GameState::Lost);
    ASSERT_NE(lose, nullptr);
    EXPECT_FLOAT_EQ(lose->TimeScale, 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.0f);
    EXPECT_NEAR(lost->Time - lose->Time, 1.0f, c_Dt + 1e-4f);
    EXPECT_EQ(Recorder.Find(GameState::Win), nullptr);
    // The starting group burned out: 2.85 to 5.4 game seconds after its ignition.
    EXPECT_GT(lose->Time - playing->Time, 2.85f * 0.6f);
    Frame();
    EXPECT_EQ(Game::CombustibleGroupG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_EQ(Game::FireSwimlaneG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_EQ(Target->GetTopFuseBlockTrans(), nullptr);
    const auto events = Sdk::Analytics::GetRecentEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find("\"Start\""), std::string::npos);
    EXPECT_NE(events[1].find("\"Fail\""), std::string::npos);
    EXPECT_NE(events[1].find("\"score\":0"), std::string::npos);
    EXPECT_EQ(StoredLevel(), 1);
}

TEST_F(LevelFlow, TappedLevelIsWonAndTheNextLevelIsStored) {
    BuildScene();
    StartLevel();
    ASSERT_TRUE(PlayUntil(GameState::Upgrade, 60.0f));
    const StateChange* win = Recorder.Find(GameState::Win);
    const StateChange* won = Recorder.Find(GameState::Won);
    const StateChange* upgrade = Recorder.Find(GameState::Upgrade);
    ASSERT_NE(win, nullptr);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(Recorder.Find(GameState::Lose), nullptr);
    EXPECT_FLOAT_EQ(win->TimeScale, 1.0f);
    EXPECT_GE(won->Time, win->Time);
    EXPECT_NEAR(upgrade->Time - won->Time, 0.05f, c_Dt + 1e-4f);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(Game::Shared::s_Level, 2);
    EXPECT_EQ(Game::Shared::s_SwimlaneGroupAim, 2);
    EXPECT_EQ(Game::Shared::s_PlayingLevel, 1);
    EXPECT_EQ(Game::CombustibleGroupG::GetSingleton().GetGeneratorCollection().GetCount(), 0);
    EXPECT_GE(TapSounds(), 1);
    const auto events = Sdk::Analytics::GetRecentEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("\"Complete\""), std::string::npos);
    EXPECT_NE(events.back().find("\"score\":1"), std::string::npos);
}

// The start button and the lost screen's close button are presses: the delays they start last as
// long as when a tween or an ad's close starts them.
TEST_F(LevelFlow, DelaysStartedByAPressLastTheirFullTime) {
    BuildScene();
    Frame();
    PressInNextFrame(StartLevel);
    ASSERT_EQ(State(), GameState::Ready);
    const float ready = Recorder.Find(GameState::Ready)->Time;
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Playing; }, 7.0f));
    EXPECT_GE(Recorder.Find(GameState::Playing)->Time - ready, 5.3f - 1e-4f);
    EXPECT_LE(Recorder.Find(GameState::Playing)->Time - ready, 5.3f + 3 * c_Dt + 1e-4f);

    ASSERT_TRUE(RunClosingHints([&] { return State() == GameState::Lost; }, 30.0f));
    PressInNextFrame([] { Framework::GameStateInfo::GetSingleton().Update(GameState::Over); });
    ASSERT_EQ(State(), GameState::Over);
    const float over = Now();
    // The repeater moves Restore on to Ready at once.
    ASSERT_TRUE(RunUntil([&] { return Recorder.TimeOf(GameState::Restore, over - 1e-4f) >= 0.0f; }, 2.0f));
    EXPECT_FLOAT_EQ(Recorder.TimeOf(GameState::Restore, over - 1e-4f) - over, 0.5f);
}

// Not called by the game (its lost screen moves on to Over), but there: Over 2 s later whatever
// the state is by then, as the Lost delay is.
TEST_F(LevelFlow, DelayToOverSetsOverTwoSecondsLater) {
    BuildScene();
    Framework::GameStateInfo::GetSingleton().Update(GameState::Lost);
    const float start = Now();
    Model().DealyToUpdateOverState();
    Framework::GameStateInfo::GetSingleton().Update(GameState::Pause);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Over; }, 3.0f));
    EXPECT_FLOAT_EQ(Now() - start, 2.0f);
    Framework::GameStateInfo::GetSingleton().Update(GameState::Lost);
    Model().UpdateToOverState();
    EXPECT_EQ(State(), GameState::Over);
}

}  // namespace
}  // namespace GameTest
