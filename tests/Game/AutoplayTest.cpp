#include "Game/GameFixture.h"

#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Game/Autoplay.h"

namespace GameTest {
namespace {

// Notes the level of every showing of the hint: showing it activates its object.
class ShowingRecorder final : public Engine::Behaviour {
public:
    void OnEnable() override { Levels.push_back(Game::Shared::s_PlayingLevel); }
    std::vector<int> Levels;
};

class AutoplayTest : public GameWorld {
protected:
    Game::Autoplay* AddDriver() {
        return Make<Game::Autoplay>("Autoplay", [this](Game::Autoplay& a) {
            a.Level = Level;
            a.Pointer = Pointer;
        });
    }
    // The fixture has no screens: the test presses what the driver would press on them (start
    // at Initialized and Upgrade, giving up at Lost). fuserelay's end-to-end tests press them.
    bool RunPlayingScreens(const std::function<bool()>& pred, float seconds) {
        return RunUntil(
            [&] {
                if (State() == GameState::Initialized || State() == GameState::Upgrade) StartLevel();
                if (State() == GameState::Lost) Framework::GameStateInfo::GetSingleton().Update(GameState::Over);
                return pred();
            },
            seconds);
    }
    int Count(GameState state) const {
        int n = 0;
        for (const auto& c : Recorder.Changes) n += c.State == state ? 1 : 0;
        return n;
    }
};

TEST_F(AutoplayTest, WinsLevelAfterLevelAndClosesTheTapHints) {
    BuildScene();
    SharedState->m_OpeationGuideLimitSetting->SetRemote(3);  // hints in levels 1 and 2
    auto* hintShows = Guide->GetGameObject()->AddComponent<ShowingRecorder>();
    Game::Autoplay* driver = AddDriver();
    ASSERT_TRUE(RunPlayingScreens([&] { return Count(GameState::Won) == 3; }, 300.0f));
    EXPECT_EQ(Count(GameState::Lost), 0);
    EXPECT_EQ(Game::Shared::s_Level, 3);  // Upgrade stores the next level before the next Restart
    // Level 1 shows its first hint only (the relay it teaches wins the level), level 2 both,
    // level 3 none ...
    EXPECT_EQ(hintShows->Levels, (std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(Guide->IsShown());  // ... and each was closed
    EXPECT_FALSE(Framework::SystemUtility::IsPaused());
    // It presses only when a relay is possible: never a miss, which would vibrate.
    EXPECT_GT(driver->GetPressCount(), 0);
    EXPECT_EQ(Engine::Vibration::GetCount(), 0);
}

// Above the last level the aim is out of reach: the driver lets the fire burn out; given up, the
// level restores itself.
TEST_F(AutoplayTest, EndlessLevelIsLostThenRestored) {
    BuildScene(c_LevelMax + 1);
    Game::Autoplay* driver = AddDriver();
    ASSERT_TRUE(RunPlayingScreens([&] { return Count(GameState::Ready) == 2; }, 300.0f));
    EXPECT_EQ(Count(GameState::Lost), 1);
    EXPECT_EQ(Count(GameState::Over), 1);
    EXPECT_EQ(Count(GameState::Restore), 1);
    EXPECT_EQ(driver->GetPressCount(), Game::Autoplay::c_EndlessLevelPresses);
    EXPECT_EQ(driver->GetButtonPressCount(), 0);  // no screen has a button here
    EXPECT_EQ(Game::Shared::s_Level, c_LevelMax + 1);
}

}  // namespace
}  // namespace GameTest
