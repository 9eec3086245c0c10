// The stand-in SDK's drawing: banner strips that follow the live views, and the full-screen
// overlay that covers (and stops) the game until its close control is used.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../ViewTestSupport.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Sdk/Ads/AdOverlayView.h"
#include "Sdk/Ads/BannerStripView.h"
#include "Sdk/Ads/BannerView.h"
#include "Sdk/Ads/FullScreenAdObject.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace {

using namespace Sdk::Ads;
using AdsTest::RunFor;
using AdsTest::Step;

// A piece of the game: counts its updates and takes presses on a full-screen graphic.
class GamePiece final : public Engine::Behaviour {
public:
    // Sampled before, during and after an ad to show whether the game loop ran, since a suspended
    // game leaves it unchanged.
    int Updates = 0;
    void Update() override { ++Updates; }
};

// The handlers that Loaded attaches append to the one events list, so comparing the whole list
// checks order and absence as well as presence.
struct AdViews : SdkViewTest::Fixture {
    // A loaded ad of the kind, ready to show.
    template <class Ad>
    std::shared_ptr<Ad> Loaded(const char* unit) {
        auto ad = std::make_shared<Ad>(unit);
        // The branch is discarded for other ad types, so Ad needs OnUserEarnedReward only when it
        // is RewardedAd.
        if constexpr (std::is_same_v<Ad, RewardedAd>)
            ad->OnUserEarnedReward.Add([this](const AdReward&) { events.push_back("reward"); });
        // Handlers are attached before the load starts, and ahead of those a test adds to the
        // returned ad.
        ad->OnAdClosed.Add([this] { events.push_back("closed"); });
        ad->LoadAd({});
        RunFor(1.0);
        return ad;
    }
    std::vector<std::string> events;
};

TEST_F(AdViews, BannerStripsFollowTheLiveViewsAtTheirEdges) {
    BannerStripView* strips = BannerStripView::Build();
    auto top = std::make_shared<BannerView>("top", AdSize::Banner(), AdPosition::Top);
    auto bottom = std::make_shared<BannerView>("bottom", AdSize::Leaderboard(), AdPosition::Bottom);
    top->LoadAd({});
    bottom->LoadAd({});
    // Longer than the 1 s fill time, so both banners have loaded; the extra frame lets the strips
    // catch up with the views.
    RunFor(1.5);
    Step();
    ASSERT_EQ(strips->GetStrips().size(), 2u);
    // Layout has to be brought up to date before world corners are read, or they could be those of
    // an earlier state.
    Engine::Canvas::ForceUpdateCanvases();
    // Strip heights are dp times density: 50 x 2.625 = 131.25 px for the banner, so the top strip
    // starts at 960 - 131.25 = 828.75, and 90 x 2.625 = 236.25 px for the leaderboard.
    struct Expect {
        Engine::GameObject* strip;
        float left, bottom, right, top;  // screen pixels of the 540 x 960 screen at density 2.625
    };
    // 320 dp is 840 px and 728 dp 1911 px: both are kept to the screen's width.
    const Expect expected[] = {{strips->GetStrips()[0], 0, 960 - 131.25f, 540, 960},
                               {strips->GetStrips()[1], 0, 0, 540, 236.25f}};
    for (const Expect& e : expected) {
        // Corner 0 is the bottom left and corner 2 the top right, which together fix the whole
        // rectangle.
        const auto c = Engine::RectTransform::Of(e.strip)->GetWorldCorners();
        EXPECT_TRUE(e.strip->IsActiveSelf());
        EXPECT_NEAR(c[0].x, e.left, 0.01f);
        EXPECT_NEAR(c[0].y, e.bottom, 0.01f);
        EXPECT_NEAR(c[2].x, e.right, 0.01f);
        EXPECT_NEAR(c[2].y, e.top, 0.01f);
    }
    EXPECT_EQ(strips->GetStrips()[0]->GetComponentInChildren<Engine::Text>()->GetText(), "Test ad 320\u00d750 #1");

    // Hiding only deactivates the strip. It keeps its place in the list, so index 0 is still the
    // top view's.
    top->Hide();
    Step();
    EXPECT_FALSE(strips->GetStrips()[0]->IsActiveSelf()) << "a hidden view is not drawn";
    top->Show();
    // Destroying removes the strip on the next frame, so the one left at index 0 belongs to the
    // top view that was just shown again.
    bottom->Destroy();
    Step();
    ASSERT_EQ(strips->GetStrips().size(), 1u) << "a destroyed view's strip goes";
    EXPECT_TRUE(strips->GetStrips()[0]->IsActiveSelf());
    EXPECT_FALSE(strips->GetStrips()[0]->GetComponent<Engine::Image>()->GetRaycastTarget())
        << "presses pass through to the game";
}

TEST_F(AdViews, AFullScreenAdCoversAndStopsTheGameUntilItsCloseIsUsed) {
    // Under this policy the ad waits for its close control, which keeps it up for the presses
    // below.
    HouseAdServer::GetConfig().Dismiss = DismissPolicy::User;
    AdOverlayView* overlay = AdOverlayView::Build();
    auto* piece = Engine::GameObject::Create("Piece")->AddComponent<GamePiece>();
    auto* gameCanvas = Engine::GameObject::Create("GameCanvas")->AddComponent<Engine::Canvas>();
    auto* behind = Engine::GameObject::Create("GameButton", gameCanvas->GetTransform())->AddComponent<Engine::Image>();
    // Stretched over the whole canvas, so a press that the overlay let through would land on this
    // button and be counted.
    behind->GetRectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    int gamePresses = 0;
    behind->GetGameObject()->AddComponent<Engine::Button>()->onClick.Add([&] { ++gamePresses; });
    auto ad = Loaded<RewardedAd>("unit-r");
    Step();
    // Both baselines are taken while the game still runs, after loading, so later differences come
    // from the ad alone.
    const int updatesBefore = piece->Updates;
    const float gameTime = Engine::Time::GetTime();

    ad->Show();
    // Suspension takes effect inside Show, before another frame runs.
    EXPECT_TRUE(Engine::Application::AreGameUpdatesSuspended());
    Step(4);  // one second up
    ASSERT_TRUE(overlay->GetPanel()->IsActiveSelf());
    EXPECT_EQ(overlay->GetLabel()->GetText(), "Test rewarded ad #1");
    EXPECT_EQ(overlay->GetCountdown()->GetText(), "Reward in 10 s");
    EXPECT_EQ(piece->Updates, updatesBefore);
    EXPECT_FLOAT_EQ(Engine::Time::GetTime(), gameTime);

    Tap(overlay->GetCloseButton());  // too soon: the control is not usable yet
    Tap(overlay->GetPanel()->GetTransform());
    // RunFor counts unscaled time, which goes on while game time stands still; a loop on game time
    // would never end here.
    RunFor(1.0);
    EXPECT_TRUE(FullScreenPresenter::IsShowing());
    EXPECT_EQ(gamePresses, 0) << "the game below takes no press";
    // At least 1 + 1 + 1.5 = 3.5 s after Show the control is usable, while the reward is still not
    // due.
    RunFor(1.5);
    EXPECT_TRUE(overlay->GetCloseButton()->IsInteractable());
    Tap(overlay->GetCloseButton());
    // By the end of this frame the close event has arrived, the panel is hidden and the game has
    // updated again.
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"closed"}) << "closed early: no reward";
    EXPECT_FALSE(overlay->GetPanel()->IsActiveSelf());
    EXPECT_FALSE(Engine::Application::AreGameUpdatesSuspended());
    EXPECT_GT(piece->Updates, updatesBefore);
    EXPECT_GT(Engine::Time::GetTime(), gameTime);
}

TEST_F(AdViews, ARewardedAdWatchedToTheEndPaysOutBeforeItClosesAndTheGameResumesFirst) {
    AdOverlayView::Build();
    auto ad = Loaded<RewardedAd>("unit-r");
    // Runs after the handler from Loaded, hence "reward" comes first in the list. It samples the
    // suspension at the moment of payment, which shows that the game resumes before the reward is
    // handed out.
    ad->OnUserEarnedReward.Add([this](const AdReward&) {
        events.push_back(Engine::Application::AreGameUpdatesSuspended() ? "paid while suspended" : "paid in play");
    });
    ad->Show();
    // Nobody taps close here: the ad runs its full length and then closes by itself.
    RunFor(10.5);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "paid in play", "closed"}));
}

TEST_F(AdViews, InterstitialOverlayPicture) {
    // The golden picture contains text, so without a font it could not match.
    if (!Engine::Font::GetDefault()) GTEST_SKIP() << "no default font";
    AdOverlayView::Build();
    auto ad = Loaded<InterstitialAd>("unit-i");
    ad->Show();
    // With the manual clock, the countdown stands at the same value in each run, which keeps the
    // picture repeatable.
    RunFor(3.0);
    // Half of 540 x 960 in both directions, so the aspect ratio is unchanged.
    Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(270, 480));
    Engine::RenderPipeline::DrawFrame();
    EXPECT_TRUE(SdkViewTest::MatchesGolden(*Engine::RenderPipeline::GetBackend()->ReadPixels(), "interstitial"));
}

}  // namespace
