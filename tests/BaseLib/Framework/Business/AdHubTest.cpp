/*
 * Follows ads through the hub: records are built into a network loader over several frames, the
 * loader gets its ads ready at timed polls, and the hub shows them subject to the interstitial
 * rule, whose clock restarts when an ad closes. Two further tests work out where a banner may
 * stand from a stop line in the world or on a canvas. The hub, the rule and the order settings are
 * shared state, so a test that needs a second clean start calls Restart and sets them up again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "BaseLib/Framework/App/Main.h"
#include "BaseLib/Framework/Business/Ads/AdNetworkLoader.h"
#include "BaseLib/Framework/Business/Ads/AdScheduler.h"
#include "BaseLib/Framework/Business/Ads/BannerLoader.h"
#include "BaseLib/Framework/Business/InterstitialRule.h"
#include "BaseLib/Framework/Business/UIBannerStop.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "BaseLib/Framework/Business/WorldBannerStop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using namespace Vunel::BaseLib::Framework::Business;
using namespace AdsBusinessTest;
using Ads::AdNetworkName;

AdNetworkParam Record(AdNetworkName name, const std::string& suffix = "") {
    AdNetworkParam r;
    r.AdNetworkName = name;
    r.AdSdkParam = std::make_shared<Ads::AdSDKParam>(Ads::AdSDKParam{"app" + suffix, ""});
    r.BannerParam = std::make_shared<Ads::BannerParam>();
    r.BannerParam->Android = "banner" + suffix;
    r.InterstitialParam = std::make_shared<Ads::InterstitialParam>();
    r.InterstitialParam->Android = "interstitial" + suffix;
    r.RewardParam = std::make_shared<Ads::RewardParam>();
    r.RewardParam->Android = "reward" + suffix;
    return r;
}

// Tells three ends apart: done with a loader, done with a null loader for invalid records, and
// failed by exception. With neither flag set the build is still running.
struct BuildResult {
    bool done = false, failed = false;
    std::shared_ptr<Ads::AdNetworkLoader> loader;
};

// Both arguments are taken by value, so the coroutine owns them across its waits. A later build
// gets a new result, and one still running keeps writing to its own.
Engine::Task<void> Capture(std::vector<AdNetworkParam> records, std::shared_ptr<BuildResult> out) {
    try {
        out->loader = co_await Ads::AdScheduler::CreateAdNetworkLoader(std::move(records), std::make_shared<AdEventParam>());
        out->done = true;
    } catch (const std::exception&) {
        out->failed = true;
    }
}

struct AdScheduling : Fixture {
    // Finds the setting by its key and changes nothing when none matches, so InitRemoteSettings
    // has to run first.
    void SetOrder(AdNetworkName name, int order) {
        for (const auto& s : Ads::RemoteOrder::GetRemoteAdOrders())
            if (s->GetKey() == "AdOrder_" + std::string(Ads::ToString(name))) s->SetRemote(order);
    }
    // Frames from the start of the build to the AdMob SDK's initialisation, or -1.
    int FramesToAdMob(std::vector<AdNetworkParam> records, std::shared_ptr<BuildResult>& result) {
        result = std::make_shared<BuildResult>();
        Engine::Tasks::Run(Capture(std::move(records), result));
        for (int frame = 0; frame <= 6; ++frame) {
            // Checked before the step, so 0 would mean during the start itself. The count runs on
            // until Restart; once AdMob has been initialised, a further call returns 0 without a
            // step.
            if (Sdk::Ads::MobileAds::GetInitializeCount() > 0) return frame;
            Step();
        }
        return -1;
    }
};

TEST_F(AdScheduling, OrderKeysAreDeclaredBeforeTheScene) {
    Ads::RemoteOrder::InitRemoteSettings();
    std::vector<std::string> keys;
    for (const auto& s : Ads::RemoteOrder::GetRemoteAdOrders()) keys.push_back(s->GetKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"AdOrder_AdMob", "AdOrder_EngineAds", "AdOrder_Tapjoy", "AdOrder_AppLovin",
                                              "AdOrder_ironSouce", "AdOrder_AdColony", "AdOrder_StartApp",
                                              "AdOrder_Fyber"}));
    EXPECT_EQ(Ads::RemoteOrder::GetOrder(AdNetworkName::None), 0);
}

TEST_F(AdScheduling, BuildTable) {
    Ads::RemoteOrder::InitRemoteSettings();
    std::shared_ptr<BuildResult> result;

    // Equal orders keep the order of the records, so AdMob comes in the first frame.
    EXPECT_EQ(FramesToAdMob({Record(AdNetworkName::AdMob), Record(AdNetworkName::Tapjoy)}, result), 1)
        << "all orders 0: scene order";
    // Clears the initialisation count for the next measurement; the settings have to be declared
    // again after it.
    Restart();
    Ads::RemoteOrder::InitRemoteSettings();
    SetOrder(AdNetworkName::AdMob, 2);
    SetOrder(AdNetworkName::Tapjoy, 1);
    // The lower number goes first, one network per frame: Tapjoy with 1 in frame 1, AdMob with 2
    // in frame 2.
    EXPECT_EQ(FramesToAdMob({Record(AdNetworkName::AdMob), Record(AdNetworkName::Tapjoy)}, result), 2)
        << "Tapjoy first, AdMob a frame later";
    Step(2);
    ASSERT_TRUE(result->done);
    EXPECT_TRUE(result->loader);

    // AdMob was initialised above, so this call takes no step, and the result has to be there as
    // soon as the task has been started.
    FramesToAdMob({Record(AdNetworkName::AdMob), Record(AdNetworkName::AdMob)}, result);
    EXPECT_TRUE(result->done && !result->loader) << "duplicate names: null at once";

    FramesToAdMob({Record(AdNetworkName::None)}, result);
    Step(3);
    ASSERT_TRUE(result->done);
    ASSERT_TRUE(result->loader) << "a single None record is valid";
    EXPECT_TRUE(result->loader->GetInterstitialLoader()->GetAds().empty());

    AdNetworkParam broken = Record(AdNetworkName::Tapjoy);
    broken.RewardParam.reset();
    FramesToAdMob({broken}, result);
    Step(3);
    EXPECT_TRUE(result->failed) << "a missing rewarded record fails the task";
}

TEST_F(AdScheduling, AFailedBuildKeepsTheHubsLoaderAndAnInvalidOneDropsIt) {
    AdHub& hub = AdHub::GetSingleton();
    hub.Load(&AdPrivacy::GetSingleton(), {Record(AdNetworkName::AdMob)});
    Step(3);
    const auto first = hub.GetAdNetworkLoader();
    ASSERT_TRUE(first);
    AdNetworkParam broken = Record(AdNetworkName::Tapjoy);
    broken.InterstitialParam.reset();
    hub.Load(&AdPrivacy::GetSingleton(), {broken});
    Step(3);
    EXPECT_EQ(hub.GetAdNetworkLoader(), first);
    // Duplicate names end normally with a null loader, and that null replaces the one held; the
    // exception before left it in place.
    hub.Load(&AdPrivacy::GetSingleton(), {Record(AdNetworkName::AdMob), Record(AdNetworkName::AdMob)});
    Step();
    EXPECT_FALSE(hub.GetAdNetworkLoader());
}

TEST(InterstitialRuleSchedule, DefaultsGive60Then30GrowingTo60) {
    Sdk::RemoteConfigService::SetUrl("");
    InterstitialRule::Init();
    std::vector<double> waits;
    double since = 0.0;
    while (waits.size() < 8) {
        Step();
        if (!InterstitialRule::CanShow()) continue;
        waits.push_back(Engine::Time::GetTimeAsDouble() - since);
        // Counting the show is what makes the interval grow; closing in the same instant leaves
        // the pure interval to be measured.
        InterstitialRule::UpdateShowCount();  // opens
        InterstitialRule::Reset();            // and closes
        since = Engine::Time::GetTimeAsDouble();
    }
    // Strict: at exactly the interval it is not yet allowed, a frame later it is.
    EXPECT_EQ(waits, (std::vector<double>{60.25, 30.25, 30.25, 30.25, 40.25, 50.25, 60.25, 60.25}));
}

struct AdHubFlow : Fixture {
    static AdHub& Hub() { return AdHub::GetSingleton(); }
    std::vector<std::string> events;
    void LoadAdMob() {
        Hub().Load(&AdPrivacy::GetSingleton(), {Record(AdNetworkName::AdMob)});
        RunFor(6.0);  // built, loaded, promoted at the 5 s poll
        ASSERT_TRUE(Hub().IsRewardReady());
        ASSERT_TRUE(Hub().IsInterstitialReady());
    }
};

TEST_F(AdHubFlow, InterstitialsFollowTheRuleAndRewardClosesRestartIt) {
    AdHub::InterstitilaClosed.Add([this] { events.push_back("interstitial closed"); });
    LoadAdMob();
    // With false the interval applies and 6 s is too early; true leaves the interval out.
    EXPECT_FALSE(Hub().CanInterstitialShow(false)) << "not before 60 s";
    EXPECT_TRUE(Hub().CanInterstitialShow(true));
    RunUntil(60.25);
    ASSERT_TRUE(Hub().ShowInterstitial(false));
    RunFor(6.0);
    EXPECT_EQ(events, std::vector<std::string>{"interstitial closed"});
    EXPECT_EQ(InterstitialRule::GetShowCount(), 1);
    RunFor(20.0);  // the interstitial reloads after its close
    ASSERT_TRUE(Hub().ShowReward());
    RunFor(11.0);  // watched and closed: the rule's clock restarts
    RunFor(20.0);
    // The ad is ready, so the refusal below comes from the rule. At least 51 s have passed since
    // the interstitial closed, enough for the 30 s interval, so the clock must have restarted with
    // the rewarded ad.
    ASSERT_TRUE(Hub().IsInterstitialReady());
    EXPECT_FALSE(Hub().CanInterstitialShow(false)) << "a rewarded ad closed 20 s ago blocks";
    RunFor(10.5);
    EXPECT_TRUE(Hub().CanInterstitialShow(false));
}

TEST_F(AdHubFlow, DoubleEvaluationWithAShortFirstInterval) {
    InterstitialRule::GetFirstIntervalSetting()->SetRemote(20.0f);
    LoadAdMob();
    RunUntil(25.0);
    EXPECT_TRUE(Hub().CanInterstitialShow(false));
    // At 25 s a check against the first interval of 20 s passes, but the next one is held to 30 s,
    // and 25 is too few. A true answer from CanInterstitialShow is therefore no promise that the
    // ad opens.
    EXPECT_FALSE(Hub().ShowInterstitial(false)) << "the second evaluation uses the regular 30 s";
    EXPECT_FALSE(Sdk::Ads::FullScreenPresenter::IsShowing());
}

TEST_F(AdHubFlow, ARewardReachesOnlyItsRequester) {
    LoadAdMob();
    auto* a = Engine::GameObject::Create("a");
    auto* b = Engine::GameObject::Create("b");
    AdHub::Rewarded.Add([&](std::uint32_t) {
        if (Hub().IsRewardFor(a)) events.push_back("a paid");
        if (Hub().IsRewardFor(b)) events.push_back("b paid");
    });
    ASSERT_TRUE(Hub().ShowReward(a));
    RunFor(11.0);
    EXPECT_EQ(events, std::vector<std::string>{"a paid"});
    EXPECT_FALSE(Hub().IsRewardFor(a)) << "forgotten once the ad has closed";
}

TEST_F(AdHubFlow, OfflineLoadsKeepOneRetryTimerAndBuildOnceOnline) {
    SetOnline(false);
    Hub().Load(&AdPrivacy::GetSingleton(), {Record(AdNetworkName::AdMob)});
    // A copy of the handle, which turns false once its timer is stopped, even though the hub holds
    // a newer one by then.
    const auto firstTimer = Hub().GetLoadTimer();
    Hub().Load(&AdPrivacy::GetSingleton(), {Record(AdNetworkName::AdMob)});
    Step();
    EXPECT_FALSE(firstTimer) << "the earlier retry timer was stopped";
    RunUntil(120.0);
    EXPECT_FALSE(Hub().GetAdNetworkLoader());
    SetOnline(true);
    // The retries went on while offline; the next one after coming online at 120 s has to fall
    // before 185 s.
    RunUntil(185.0);
    EXPECT_TRUE(Hub().GetAdNetworkLoader());
    EXPECT_EQ(Sdk::Ads::MobileAds::GetInitializeCount(), 1);
    EXPECT_FALSE(Hub().GetLoadTimer());
}

TEST_F(AdHubFlow, StopLineFromTheWorldCamera) {
    // A fresh hub and banner loader each time, the camera registered as the main one or not.
    auto makeStop = [this](bool registerCamera) {
        Restart();
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        if (registerCamera) RuntimeData<Engine::Camera>::GetSingleton().Set(RuntimeKey::MainCamrea, camera, false);
        auto* stop = Engine::GameObject::Create("stop")->AddComponent<WorldBannerStop>();
        stop->GameStates = {GameState::Playing};
        return stop;
    };
    // 96 pixels make one world unit: -2 is 288 px and -4.9 is 9.6 px from the bottom, 4.9 as far
    // from the top. The half that holds the line decides the side, and the middle goes to the top.
    // With the line as close to an edge as 9.6 px, the banner follows the game states.
    struct Case {
        float worldY;
        BannerPosition position;
        bool stateBased;
    };
    // 540 x 960, half height 5: world y 0 is screen y 480, the half.
    for (const Case& c : {Case{0.0f, BannerPosition::Top, false}, Case{-4.9f, BannerPosition::Bottom, true},
                          Case{-2.0f, BannerPosition::Bottom, false}, Case{4.9f, BannerPosition::Top, true}}) {
        WorldBannerStop* stop = makeStop(true);
        stop->GetTransform()->SetPosition({0.0f, c.worldY, 0.0f});
        Hub().Load(&AdPrivacy::GetSingleton(), stop);
        EXPECT_EQ(Ads::Banner::BannerPosition, c.position) << c.worldY;
        EXPECT_EQ(Ads::BannerLoader::GetSingleton().IsStateBased(), c.stateBased) << c.worldY;
    }
    // No camera in the registry or on the stop means no stop line, and lowest(), the most negative
    // float, stands for that.
    WorldBannerStop* stop = makeStop(false);
    stop->SetWorldCamera(nullptr);
    Hub().Load(&AdPrivacy::GetSingleton(), stop);
    EXPECT_EQ(Ads::Banner::StopScreenY, std::numeric_limits<float>::lowest());
    EXPECT_EQ(Ads::Banner::BannerPosition, BannerPosition::Bottom);
    EXPECT_TRUE(Ads::BannerLoader::GetSingleton().IsStateBased());
}

TEST_F(AdHubFlow, StopLineFromAUICanvas) {
    auto* canvasObject = Engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    auto* element = Engine::GameObject::Create("stop", canvasObject->GetTransform());
    auto* stop = element->AddComponent<UIBannerStop>();
    // Placed by the canvas's layout, which has not run yet: the measurement lays it out first.
    Engine::RectTransform::Of(element)->SetAnchoredPosition({0.0f, -380.0f});
    // The middle of the 960 high screen is 480, and 480 - 380 = 100.
    EXPECT_FLOAT_EQ(stop->GetScreenY(), 100.0f) << "overlay: world space is screen pixels";
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(stop->GetScreenY(), BannerStop::c_NoStopLine) << "camera canvas without a camera";
    canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
    EXPECT_EQ(stop->GetScreenY(), BannerStop::c_NoStopLine);
    auto* loose = Engine::GameObject::Create("loose")->AddComponent<UIBannerStop>();
    EXPECT_EQ(loose->GetScreenY(), BannerStop::c_NoStopLine) << "no canvas";
}

// The using-declaration makes the hook callable from outside, so the test can run it without
// ending a process.
struct QuittingMain final : Main {
    using Main::OnApplicationQuit;
};

TEST_F(AdHubFlow, TheQuitHookDestroysEveryAd) {
    LoadAdMob();
    auto* main = Engine::GameObject::Create("main")->AddComponent<QuittingMain>();
    main->OnApplicationQuit();
    EXPECT_FALSE(Hub().IsInterstitialReady());
    // Banners live in a loader of their own, apart from the hub's, so the hook has to clear both.
    EXPECT_TRUE(Ads::BannerLoader::GetSingleton().GetAds().empty());
    EXPECT_FALSE(Sdk::Ads::AdCallLog::Matching("InterstitialAd#").empty());
    EXPECT_EQ(Sdk::Ads::AdCallLog::Matching("InterstitialAd#").back().find(".Destroy") != std::string::npos, true);
}

}  // namespace
