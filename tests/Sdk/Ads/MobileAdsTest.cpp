/*
 * Exercises loading, showing, expiry and closing of ads against an in-process server on a manual
 * clock. A test creates an ad or banner, attaches handlers, calls LoadAd or Show and then steps
 * frames, because callbacks arrive from the frame loop. Results follow the fixture's fixed profile
 * unless a unit is scripted or the server's configuration is changed, which has to happen before
 * the load it should affect. Full-screen ads share one presenter, which tells whether an ad is up
 * and takes close requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/BannerView.h"
#include "Sdk/Ads/FullScreenAdObject.h"
#include "Sdk/Ads/FullScreenPresenter.h"
#include "Sdk/Ads/Mediation.h"

namespace {

using namespace Sdk::Ads;
using AdsTest::Step;
using AdsTest::RunFor;

// The base SetUp applies the profile and network override again before each test, so an offline
// switch or changed setting does not carry over.
struct MobileAdsStandIn : AdsTest::SdkFixture {
    std::vector<std::string> events;
};

TEST_F(MobileAdsStandIn, EventsArriveOnTheFrameLoopNeverInsideTheCall) {
    auto view = std::make_shared<BannerView>("unit-b", AdSize::Banner(), AdPosition::Bottom);
    view->OnAdLoaded.Add([this] { events.push_back("loaded"); });
    // Zero latency makes the ad due at once, so the empty list after LoadAd shows that delivery
    // waits for a frame even then.
    HouseAdServer::ScriptUnit("unit-b", {{AdOutcome::Fill, 0.0f}});
    AdRequest request;
    request.AddExtra("npa", "1");
    view->LoadAd(request);
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(view->IsDisplayed()) << "a view shows itself when its first ad loads";
    EXPECT_EQ(AdCallLog::Matching("BannerView#1.LoadAd"), std::vector<std::string>{"BannerView#1.LoadAd(npa=1)"});
}

TEST_F(MobileAdsStandIn, ScriptedOutcomesTakeTheirLatencyAndOfflineFailsFast) {
    auto ad = std::make_shared<InterstitialAd>("unit-i");
    ad->OnAdLoaded.Add([this] { events.push_back("loaded@" + std::to_string(Engine::Time::GetUnscaledTime())); });
    ad->OnAdFailedToLoad.Add([this](const AdError& e) { events.push_back(std::string(ToString(e.Code))); });
    // Each accepted load takes the next scripted outcome in order.
    HouseAdServer::ScriptUnit("unit-i", {{AdOutcome::NoFill, 1.0f}, {AdOutcome::Fill, 2.0f}});
    ad->LoadAd({});
    // Were this call accepted, it would use up the Fill meant for the later load.
    ad->LoadAd({});  // in flight: ignored
    RunFor(1.5);
    // The first load fails at 1.0 s. This one starts at 1.5 s and takes 2 s, which gives the 3.5
    // in the expected text.
    ad->LoadAd({});
    RunFor(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"NoFill", "loaded@3.500000"}));
    EXPECT_TRUE(ad->IsLoaded());

    Engine::Reachability::SetOverride(Engine::NetworkReachability::NotReachable);
    auto offline = std::make_shared<RewardedAd>("unit-r");
    offline->OnAdFailedToLoad.Add([this](const AdError& e) { events.push_back(std::string(ToString(e.Code))); });
    offline->LoadAd({});
    // Shorter than the 1 s an ordinary load takes, so the error must have come without that wait.
    RunFor(0.5);
    EXPECT_EQ(events.back(), "NetworkError");
}

TEST_F(MobileAdsStandIn, SameSeedSameOutcomes) {
    auto run = [] {
        // Puts process-wide state back to the start; otherwise the second run could continue from
        // what the first left behind.
        StartOver();
        HouseAdConfig config = AdsTest::DeterministicConfig();
        // The fixture's usual profile gives one fixed result, so this one leaves room for outcome
        // and delay to vary.
        config.Interstitial = {0.5f, 0.1f, 0.3f, 8.0f};
        HouseAdServer::Configure(config);
        std::vector<int> outcomes;
        for (int i = 0; i < 20; ++i) {
            const auto d = HouseAdServer::DecideLoad(AdKind::Interstitial, "u");
            // Packs both parts into one number: outcome 1 due at 2.57 s becomes 1000 + 25 = 1025.
            // The parts stay apart while DueTime is below 100 s.
            outcomes.push_back(static_cast<int>(d.Outcome) * 1000 + static_cast<int>(d.DueTime * 10));
        }
        return outcomes;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    // Without this check, a constant sequence would pass the comparison above and prove nothing
    // about the seed.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 20) << "the profile is random, not constant";
}

TEST_F(MobileAdsStandIn, BannerHeightIsKnownBeforeInitialisation) {
    BannerView view("measure", AdSize::Banner(), AdPosition::TopRight);
    EXPECT_FALSE(MobileAds::IsInitialized());
    // 50 dp x 2.625 = 131.25 px, computed without a load or initialisation.
    EXPECT_FLOAT_EQ(view.GetHeightInPixels(), 131.25f);
}

TEST_F(MobileAdsStandIn, RewardedPaysOutBeforeItClosesAndCanBeReloadedAfterShow) {
    auto ad = std::make_shared<RewardedAd>("unit-r");
    ad->OnAdOpening.Add([this] { events.push_back("opening"); });
    ad->OnUserEarnedReward.Add([this](const AdReward& r) { events.push_back("reward " + std::to_string(int(r.Amount))); });
    ad->OnAdClosed.Add([this] { events.push_back("closed"); });
    ad->LoadAd({});
    RunFor(1.0);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Show uses up the loaded ad immediately, whereas the opening event waits for the next frame.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    EXPECT_TRUE(FullScreenPresenter::IsShowing());
    RunFor(10.5);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward 10", "closed"}));
    EXPECT_FALSE(FullScreenPresenter::IsShowing());
    ad->LoadAd({});
    RunFor(1.0);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(MobileAdsStandIn, ClosingEarlyEarnsNothingAndCloseWaitsUntilAllowed) {
    HouseAdServer::GetConfig().Dismiss = DismissPolicy::User;
    auto ad = std::make_shared<RewardedAd>("unit-r");
    ad->OnUserEarnedReward.Add([this](const AdReward&) { events.push_back("reward"); });
    ad->OnAdClosed.Add([this] { events.push_back("closed"); });
    ad->LoadAd({});
    RunFor(1.0);
    ad->Show();
    Step();
    // Only 0.25 s after Show. The request is dropped, not remembered, as the ad is still up a
    // second later.
    FullScreenPresenter::RequestClose();  // too soon: ignored
    RunFor(1.0);
    EXPECT_TRUE(FullScreenPresenter::IsShowing());
    // Now 0.25 + 1 + 2.5 = 3.75 s after Show: late enough to close, too early for a reward.
    RunFor(2.5);
    FullScreenPresenter::RequestClose();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(MobileAdsStandIn, ExpiryAndDestroyedViewsAreInert) {
    HouseAdServer::GetConfig().FullScreenExpiry = 5.0f;
    auto ad = std::make_shared<InterstitialAd>("unit-i");
    ad->LoadAd({});
    RunFor(1.0);
    EXPECT_TRUE(ad->IsLoaded());
    // Expiry turns IsLoaded false as time passes, without another call on the ad.
    RunFor(5.0);
    EXPECT_FALSE(ad->IsLoaded());

    auto view = std::make_shared<BannerView>("unit-b", AdSize::Leaderboard(), AdPosition::Top);
    view->LoadAd({});
    // Destroyed with its load still in flight; the 2 s below outlast the fill time, so a late
    // result would have shown the view.
    view->Destroy();
    view->Show();
    RunFor(2.0);
    EXPECT_FALSE(view->IsDisplayed());
    // The count drops on Destroy, not on deletion: view still holds the object here.
    EXPECT_EQ(BannerView::GetUndestroyedCount(), 0);
}

TEST_F(MobileAdsStandIn, FailedRefreshKeepsTheLastAdOnScreen) {
    HouseAdServer::GetConfig().BannerRefreshInterval = 30.0f;
    auto view = std::make_shared<BannerView>("unit-b", AdSize::Banner(), AdPosition::Bottom);
    int failures = 0;
    view->OnAdFailedToLoad.Add([&](const AdError&) { ++failures; });
    HouseAdServer::ScriptUnit("unit-b", {{AdOutcome::Fill, 1.0f}, {AdOutcome::NoFill, 1.0f}});
    view->LoadAd({});
    // Long enough for a 1 s fill, the 30 s interval and the 1 s failed refresh, 32 s in total.
    RunFor(33.0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(view->IsDisplayed());
}

TEST_F(MobileAdsStandIn, MediationCallsAreRecorded) {
    Mediation::AdColony::SetGDPRRequired(true);
    Mediation::Tapjoy::SetUserConsent("0");
    // Compares the entire log, so an unexpected extra call would fail too.
    EXPECT_EQ(AdCallLog::GetCalls(),
              (std::vector<std::string>{"AdColony.SetGDPRRequired(true)", "Tapjoy.SetUserConsent(0)"}));
    EXPECT_EQ(Mediation::Tapjoy::GetUserConsent(), "0");
}

}  // namespace
