/*
 * Exercises GameMain's reaction to the screen shape and to Initialized, the settings asset, and
 * the way remote limits reach the level. Where a test needs the scene it calls BuildScene itself,
 * which already publishes Initialized. A GameMain made afterwards has missed that, so the tests
 * publish it once more. Screen and remote URL are process-wide settings, set before the code that
 * reads them.
 */
#include <cstdlib>

#include "BaseLib/Framework/App/ConfigData.h"
#include "Engine/Render/Screen.h"
#include "Game/GameMain.h"
#include "Game/Settings/GameSettingsAsset.h"
#include "Engine/Net/LoopbackHttpServer.h"
#include "Engine/Net/NetTestPump.h"
#include "Game/GameFixture.h"

namespace GameTest {
namespace {

class GameMainTest : public GameWorld {};

TEST_F(GameMainTest, LetterboxesOnlyScreensOutsideTheDesignedShape) {
    struct Case {
        int width, height;
        Engine::ScreenOrientation orientation;
        bool letterbox;
    };
    using O = Engine::ScreenOrientation;
    // The two letterboxed cases are 1080 x 2340 and its landscape-left counterpart, narrower than
    // 9:16 at 0.46 against 0.5625. At 1080 x 1800 the ratio is 0.6, which needs no bars, and the
    // two opposite orientations get none even at the long shape.
    for (const Case c : {Case{1080, 1920, O::Portrait, false}, Case{1080, 2340, O::Portrait, true},
                         Case{1080, 1800, O::Portrait, false}, Case{2340, 1080, O::LandscapeLeft, true},
                         Case{1920, 1080, O::LandscapeLeft, false}, Case{2340, 1080, O::LandscapeRight, false},
                         Case{1080, 2340, O::PortraitUpsideDown, false}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << static_cast<int>(c.orientation));
        Engine::Screen::SetOrientation(c.orientation);
        Engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(Game::GameMain::CanUse(), c.letterbox);
    }

    // 1080 x 2340 portrait: full width kept, bars above and below.
    Engine::Screen::SetOrientation(O::Portrait);
    Engine::Screen::SetSize(1080, 2340);
    BuildScene();
    // The fixture fixes the camera at 9:16; this drops that value before GameMain works on the
    // camera.
    Camera->ResetAspect();
    Make<Game::GameMain>("GameMain");
    Framework::GameStateInfo::GetSingleton().Update(GameState::Initialized);
    const Engine::Rect rect = Camera->GetRect();
    EXPECT_FLOAT_EQ(rect.width, 1.0f);
    // 0.4615 / 0.5625 is about 0.82, leaving a bar of about 0.09 at the top and the bottom.
    EXPECT_NEAR(rect.height, (1080.0f / 2340.0f) / 0.5625f, 1e-4f);
    EXPECT_NEAR(rect.y + rect.height / 2.0f, 0.5f, 1e-5f);
}

TEST_F(GameMainTest, EveryInitializedSwitchesTheSoundBackOn) {
    BuildScene();
    auto& config = Framework::ConfigData::GetSingleton();
    // Muted first, so that a value of false left from earlier cannot pass the check.
    config.Set(Game::GameMain::c_IsMuteKey, Framework::ConfigValue(true));
    Make<Game::GameMain>("GameMain");
    Framework::GameStateInfo::GetSingleton().Update(GameState::Initialized);
    EXPECT_EQ(config.Get(Game::GameMain::c_IsMuteKey), std::optional(Framework::ConfigValue(false)));
}

TEST_F(GameMainTest, GameSettingsAssetLoadsFromTheAssets) {
    const auto asset = Game::GameSettingsAsset::GetSingleton();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->GetName(), "GameSettings");
}

// The lane-count limits and the hint limit come through the remote configuration client.
TEST_F(GameMainTest, RemoteLimitsReachTheLevel) {
    ::unsetenv(Sdk::RemoteConfigService::c_UrlVariable);
    TestSupport::LoopbackHttpServer server;
    // All four lane limits are 5, above the stored level 4, so the answer must change the lane
    // count.
    server.Serve("/config", {200, R"({"defaultEnvironment": "production", "environments": {"production": {)"
                                  R"("SwimlaneCountLevelLimit2": 5, "SwimlaneCountLevelLimit3": 5,)"
                                  R"("SwimlaneCountLevelLimit4": 5, "SwimlaneCountLevelLimit5": 5,)"
                                  R"("OpeationGuideLimit": 0}}})"});
    Sdk::RemoteConfigService::SetUrl(server.Url("/config"));
    BuildScene(4);
    EXPECT_EQ(Game::Shared::s_SwimlaneCount, 3);  // the defaults until the answer arrives
    auto& client = Framework::RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr);
    // The answer arrives asynchronously, so the checks below depend on the fetch having completed.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return client.IsFetchCompleted(); }));
    EXPECT_EQ(SharedState->GetOperationGuideLimit(), 0);
    // The next settings publication re-reads the level with the new limits.
    SharedState->SetLevel(4);
    // Level 4 is now below each limit, so the count falls from three lanes to two.
    EXPECT_EQ(Game::Shared::s_SwimlaneCount, 2);
    // The server ends with this test, so its URL must not stay set for later ones.
    Sdk::RemoteConfigService::SetUrl(std::nullopt);
}

}  // namespace
}  // namespace GameTest
