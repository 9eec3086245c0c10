// What the shipped scene does at its seams: the parts a unit test fakes (the stop line, the ad
// SDK, the promotion's server, the credits resource, the sound switch) are the real ones here.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "BaseLib/Framework/Business/Ads/Banner.h"
#include "BaseLib/Framework/Business/Ads/BannerLoader.h"
#include "BaseLib/Framework/Operations/BtnPromotingApp.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Render/Screen.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Game/Screens/CopyrightPanel.h"
#include "Game/Screens/RewardButton.h"
#include "Game/Screens/WonButtonsPanel.h"
#include "ShippedSceneFixture.h"
#include "Sdk/RemoteConfig/RemoteConfigService.h"
#include "Engine/Net/LoopbackHttpServer.h"
#include "Engine/Video/TestClip.h"

namespace GameTest {
namespace {

namespace Business = Framework::Business;
namespace fs = std::filesystem;

// Frames with a moment of real time between them, for what workers do (downloads, decoding,
// parsing): true once pred holds, false after `seconds` of game time and at least a few real
// seconds.
bool RunUntilWorkersToo(const std::function<bool()>& pred, float seconds) {
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0, n = static_cast<int>(seconds / (1.0f / 64.0f));; ++i) {
        if (pred()) return true;
        if (i >= n && std::chrono::steady_clock::now() >= realEnd) return false;
        Engine::Application::Frame(1.0f / 64.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// The boot curtain lies over the start screen for one loop of its animation.
constexpr float c_CurtainSeconds = 3.5f;

TEST_F(ShippedScene, MutedAtTheLastStartTheGameStartsWithSound) {
    Framework::ConfigData::GetSingleton().Set(Game::GameMain::c_IsMuteKey, Framework::ConfigValue(true));
    Load();
    auto* listener = Engine::Camera::GetMain()->GetComponent<Engine::AudioListener>();
    ASSERT_TRUE(listener);
    EXPECT_TRUE(listener->IsListening());
    auto* toggle = Find<Engine::Toggle>("TogAudio");
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->GetIsOn()) << "the sound switch shows the game muted";
    EXPECT_EQ(Framework::ConfigData::GetSingleton().Get(Game::GameMain::c_IsMuteKey),
              std::optional(Framework::ConfigValue(false)));
}

// The hub measures the stop line when the privacy choice is settled, at the first frame, before
// anything has drawn the canvas. The line is the bottom edge of the game's view: a 9:16 screen
// has no room below it (the banner shows only over the menus), a taller one has the bar.
struct StopLineCase {
    int Width, Height;
    bool StateBased;
};

class StopLine : public ShippedScene, public ::testing::WithParamInterface<StopLineCase> {};

TEST_P(StopLine, IsMeasuredOnTheLaidOutCanvasAtTheViewsBottomEdge) {
    const StopLineCase c = GetParam();
    Engine::Reachability::SetOverride(Engine::NetworkReachability::NotReachable);
    Engine::Screen::SetSize(c.Width, c.Height);
    Load();
    ASSERT_TRUE(RunUntil([] { return Business::Ads::Banner::BannerPosition != Business::BannerPosition::None; }, 2.0f));
    const float viewBottom = Engine::Camera::GetMain()->GetPixelRect().y;
    EXPECT_NEAR(Business::Ads::Banner::StopScreenY, viewBottom, 0.5f);
    EXPECT_EQ(Business::Ads::Banner::BannerPosition, Business::BannerPosition::Bottom);
    EXPECT_EQ(Business::Ads::BannerLoader::GetSingleton().IsStateBased(), c.StateBased);
}

INSTANTIATE_TEST_SUITE_P(ShippedScene, StopLine,
                         ::testing::Values(StopLineCase{540, 960, true}, StopLineCase{540, 1170, false},
                                           StopLineCase{900, 600, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

// The stand-in's silent failure: the SDK takes the shown ad, and it never opens or closes. Level 4
// is won with no picture of the level-up row to unpack, so the end screen offers the bonus.
TEST_F(ShippedScene, ARewardedAdThatNeverOpensGivesTheEndScreenItsButtonsBack) {
    Online();
    Sdk::Ads::HouseAdServer::GetConfig().ShowFailsSilently = true;
    ConsentSettled();
    Framework::ConfigData::GetSingleton().Set(Game::Shared::c_LevelKey, Framework::ConfigValue(int32_t{4}));
    Load();
    Autoplay();
    auto& hub = Business::AdHub::GetSingleton();
    auto* buttons = Find<Game::WonButtonsPanel>("WonButtonsPanel");
    auto* reward = Find<Game::RewardButton>("RewardButton");
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Upgrade && Shown(buttons) && Shown(reward); }, 300.0f))
        << "level 4 was not won with a bonus offer";
    ASSERT_TRUE(hub.IsRewardReady());
    Press(reward);
    ASSERT_FALSE(Shown(buttons)) << "the ad was not taken";

    EXPECT_TRUE(RunUntil([&] { return Shown(buttons); }, 10.0f)) << "the end screen is left without its buttons";
    EXPECT_EQ(State(), GameState::Upgrade);
    EXPECT_TRUE(RunUntil([&] { return hub.IsRewardReady(); }, 30.0f)) << "the rewarded ads never load again";
}

// Remote settings from a server naming a video on it: once the video is down, the level-complete
// screen shows the button; a click stops the video and hides the button, and opens nothing.
TEST_F(ShippedScene, ThePromotionShowsOnTheLevelCompleteScreenOnceItsVideoHasArrived) {
    namespace Ops = Framework::Operations;
    Online();
    Ops::PromotingApp::SetPlainHttpAllowedForTests(true);
    TestSupport::LoopbackHttpServer server;
    const fs::path clip = fs::temp_directory_path() / ("fuserelay-scene-promo-" + std::to_string(::getpid()) + ".mp4");
    VideoTest::WriteClip(clip, 24);
    {
        std::ifstream in(clip, std::ios::binary);
        server.Serve("/promo.mp4", {200, std::string(std::istreambuf_iterator<char>(in), {})});
    }
    fs::remove(clip);
    const std::string link = "https://example.com/promoted";
    server.Serve("/config", {200, R"({"defaultEnvironment": "production", "environments": {"production": {)"
                                  R"("PromotionBundleID": "com.vunel.promoted", "PromotionVideoURL": ")" +
                                      server.Url("/promo.mp4") + R"(", "PromotioniOS": ")" + link +
                                      R"(", "PromotionAndroid": ")" + link + R"(", "PromotionOfficial": ")" + link +
                                      R"(", "PromotionInterval": 0.01}}})"});
    Sdk::RemoteConfigService::SetUrl(server.Url("/config"));
    std::vector<std::string> opened;
    Engine::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    Load();
    auto* button = Find<Ops::BtnPromotingApp>("BtnPromotingApp");
    ASSERT_TRUE(button);
    const Ops::PromotingApp& app = Ops::PromotingApp::Singleton();
    ASSERT_TRUE(RunUntilWorkersToo([&] { return app.GetCanPromote(); }, 30.0f)) << "the promotion never got ready";
    EXPECT_FALSE(Shown(button));

    Framework::GameStateInfo::GetSingleton().Update(GameState::Upgrade);
    ASSERT_TRUE(Shown(button));
    EXPECT_TRUE(RunUntilWorkersToo([&] { return button->RawImage->GetTexture() != nullptr; }, 5.0f))
        << "the video shows nothing";
    Press(button);
    EXPECT_FALSE(Shown(button));
    EXPECT_FALSE(button->VideoPlayer->IsPlaying());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Framework::ConfigData::GetSingleton().Get(Ops::PromotingApp::c_ClickedBundleId));
    Engine::UrlOpener::SetOpener({});  // it holds this test's list
}

TEST_F(ShippedScene, TheCreditsListTheirEntriesInTheOrderTheResourceWritesThem) {
    Engine::Resources::SetRoot({});
    Load();
    Frames(static_cast<int>(c_CurtainSeconds * 64.0f));
    Press(Find<Engine::Button>("BtnCopyright"));
    auto* panel = Find<::CopyrightPanel>("CopyrightPanel");
    ASSERT_TRUE(Shown(panel));
    ASSERT_TRUE(RunUntilWorkersToo([&] { return !panel->TextVFXContent->GetText().empty(); }, 2.0f));
    EXPECT_EQ(panel->TextImageContent->GetText(),
              "Ice creams, gift boxes and phoenixes by Vunel\n"
              "Thirty treats to collect, ten of them bonus ones\n"
              "Lettering: the DejaVu Sans typeface\n");
    EXPECT_EQ(panel->TextVFXContent->GetText(), "Fire, sparks and confetti made by Vunel\nThank you for playing!\n");
}

}  // namespace
}  // namespace GameTest
