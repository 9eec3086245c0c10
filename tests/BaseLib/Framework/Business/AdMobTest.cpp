/*
 * Drives the AdMob classes against a local ads SDK and checks how consent, screen geometry and
 * unit ids turn into SDK calls, banner sizes and ad objects. Inputs go in through shared state
 * such as Ad::Privacy and the static banner position and stop line, so a test sets them before it
 * builds or loads anything. Results are read from the SDK's call log, its counters and the ads
 * themselves. The first fixture leaves the SDK uninitialised; the second initialises it in SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "BaseLib/Framework/Business/Ads/AdMob/AdSDK.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Banner.h"
#include "BaseLib/Framework/Business/Ads/AdMob/Reward.h"
#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/BannerView.h"

namespace {

using namespace Vunel::BaseLib::Framework::Business;
using namespace AdsBusinessTest;
using Sdk::Ads::AdCallLog;
using Sdk::Ads::AdSize;

struct AdMobNetwork : Fixture {
    // Keeps the logged order and drops lines that contain "MobileAds" or '#', so the rest can be
    // compared as a whole with a row's expected list.
    static std::vector<std::string> ConsentCalls() {
        std::vector<std::string> calls;
        for (const auto& line : AdCallLog::GetCalls())
            if (line.find("MobileAds") == std::string::npos && line.find('#') == std::string::npos) calls.push_back(line);
        return calls;
    }
};

TEST_F(AdMobNetwork, ConsentMatrixReachesTheAdaptersAndTheRequest) {
    struct Row {
        bool applicable, below, consent;
        std::vector<std::string> calls;  // empty: consent given, nobody told
    };
    // The first call carries the applicable flag, the other five are the same for each refusal.
    // Vectors compare element by element, so the order of the adapters is checked too.
    auto told = [](bool applicable) {
        return std::vector<std::string>{std::string("AdColony.SetGDPRRequired(") + (applicable ? "true" : "false") + ")",
                                        "AdColony.SetGDPRConsentString(0)", "AppLovin.SetHasUserConsent(false)",
                                        "IronSource.SetConsent(false)", "Tapjoy.SetUserConsent(0)",
                                        "EngineAds.SetGDPRConsentMetaData(false)"};
    };
    // A refusal is reported below the consent age, or where GDPR applies without consent. {false,
    // true, true} is therefore told(false): the age overrides a given consent.
    const Row rows[] = {
        {false, false, false, {}},      {false, false, true, {}},       {false, true, false, told(false)},
        {false, true, true, told(false)}, {true, false, false, told(true)}, {true, false, true, {}},
        {true, true, false, told(true)},  {true, true, true, told(true)},
    };
    for (const Row& row : rows) {
        AdCallLog::Clear();
        AdPrivacy& privacy = AdPrivacy::GetSingleton();
        privacy.SetIsGDPRApplicable(row.applicable);
        privacy.SetIsBelowConsentAge(row.below);
        privacy.SetIsUserConsent(row.consent);
        // Has to be in place before the AdSDK is built, because the calls are compared right after
        // its constructor, with no frame stepped.
        Ads::Ad::Privacy = &privacy;
        Ads::AdSDKParam param{"app-id", ""};
        Ads::AdMob::AdSDK sdk(&param);
        const std::string name = std::to_string(row.applicable) + std::to_string(row.below) + std::to_string(row.consent);
        EXPECT_EQ(ConsentCalls(), row.calls) << name;
        const bool npa = Ads::AdMob::AdSDK::GetAdRequest()->GetExtras().contains("npa");
        EXPECT_EQ(npa, !row.calls.empty()) << name;
    }
    AdCallLog::Clear();
    Ads::Ad::Privacy = nullptr;
    Ads::AdMob::AdSDK noRecord(nullptr);
    EXPECT_TRUE(ConsentCalls().empty());
    EXPECT_TRUE(Ads::AdMob::AdSDK::GetAdRequest()->GetExtras().empty());
    // The eight rows with an app id counted once each and the AdSDK built from null added nothing.
    // Clearing the call log does not reset this counter.
    EXPECT_EQ(Sdk::Ads::MobileAds::GetInitializeCount(), 8) << "no app id: not initialised";
}

// The gap is the space between the stop line and the banner's screen edge. Below max it gives a
// standard banner, even at 130, which is under min; from 236 up to and including 354 a
// leaderboard; beyond that, or for NaN, no banner.
TEST_F(AdMobNetwork, BannerSizeTable) {
    using Ads::AdMob::Banner;
    const std::uint32_t min = 131, max = 236;
    const float limit = 1.5f * max;  // 354
    const float lowest = std::numeric_limits<float>::lowest();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::optional<AdSize> standard = AdSize::Banner(), leaderboard = AdSize::Leaderboard(), none;
    struct Case {
        float gap;
        std::optional<AdSize> size;
    };
    const Case cases[] = {{min - 1.0f, standard}, {float(min), standard}, {max - 1.0f, standard}, {float(max), leaderboard},
                          {limit, leaderboard},   {limit + 1.0f, none},   {nan, none}};
    const int height = 1920;
    for (const Case& c : cases) {
        EXPECT_EQ(Banner::GetAdSize(BannerPosition::Bottom, c.gap, height, min, max), c.size) << "bottom gap " << c.gap;
        // At the top the gap runs from the stop line to the screen height, so a gap of 236 is
        // passed as 1920 - 236 = 1684.
        EXPECT_EQ(Banner::GetAdSize(BannerPosition::Top, float(height) - c.gap, height, min, max), c.size)
            << "top gap " << c.gap;
    }
    EXPECT_EQ(Banner::GetAdSize(BannerPosition::Bottom, lowest, height, min, max), standard) << "no stop line";
    // A screen shorter than a leaderboard: unsigned differences would wrap and give no banner.
    EXPECT_EQ(Banner::GetAdSize(BannerPosition::Top, 150.0f, 200, min, max), standard);
}

TEST_F(AdMobNetwork, MeasurementTruncatesByDensity) {
    struct Case {
        float density;
        std::uint32_t min, max;
    };
    // The heights are 50 and 90 times the density with the fraction dropped: 1.3125 gives 65.625
    // and 118.125, hence 65 and 118.
    for (const Case& c : {Case{2.625f, 131, 236}, Case{1.0f, 50, 90}, Case{1.3125f, 65, 118}, Case{3.0f, 150, 270}}) {
        Restart();  // measured afresh
        // Restart installs the default configuration again, density included, so this has to
        // follow it.
        Sdk::Ads::HouseAdServer::GetConfig().Density = c.density;
        EXPECT_EQ(AdHub::MinMobileBannerPixelHeight(), c.min) << c.density;
        EXPECT_EQ(AdHub::MaxMobileBannerPixelHeight(), c.max) << c.density;
    }
    EXPECT_FALSE(Sdk::Ads::MobileAds::IsInitialized()) << "measured before initialisation";
    EXPECT_EQ(Sdk::Ads::BannerView::GetUndestroyedCount(), 0) << "the measurement view is destroyed";
}

struct AdMobPlacements : Fixture {
    void SetUp() override {
        Fixture::SetUp();
        // These are statics shared by the banners. A bottom gap of 10 is well below 236, so the
        // tests start with room for a standard banner.
        Ads::Banner::BannerPosition = BannerPosition::Bottom;
        Ads::Banner::StopScreenY = 10.0f;
        Ads::AdSDKParam param{"app-id", ""};
        Ads::AdMob::AdSDK sdk(&param);
    }
    static std::shared_ptr<Ads::AdMob::Banner> MakeBanner(const std::string& unit) {
        auto param = std::make_shared<Ads::BannerParam>();
        param->Android = unit;
        return std::make_shared<Ads::AdMob::Banner>(param);
    }
};

TEST_F(AdMobPlacements, BannerLoadedWhileNotVisibleIsHiddenAndAReloadReplacesItsView) {
    // Ids are trimmed of every kind of white space; one of blanks alone is no id.
    EXPECT_EQ(MakeBanner("\u3000\u00A0")->b_Id, std::nullopt);
    auto banner = MakeBanner("\u3000 unit-b\u00A0 ");
    ASSERT_EQ(banner->b_Id, "unit-b");
    Engine::Tasks::Run(banner->Load());
    Step();
    EXPECT_TRUE(banner->b_IsRequesting);
    Engine::Tasks::Run(banner->Load());  // in flight: skipped
    RunFor(1.5);
    ASSERT_TRUE(banner->IsReady());
    EXPECT_FALSE(banner->GetBannerView()->IsDisplayed()) << "hidden at once until the loader shows it";
    EXPECT_EQ(Sdk::Ads::BannerView::GetUndestroyedCount(), 1) << "one view for the skipped second load";

    ASSERT_TRUE(banner->Show());
    auto first = banner->GetBannerView();
    Sdk::Ads::HouseAdServer::ScriptUnit("unit-b", {{Sdk::Ads::AdOutcome::NoFill, 0.5f}});
    // The scripted NoFill leaves this request without an ad. The old view is gone by then, so the
    // one undestroyed view counted below belongs to the failed request and stays until Destroy.
    Engine::Tasks::Run(banner->Request());
    RunFor(1.0);
    EXPECT_TRUE(first->IsDestroyed()) << "a new request replaces the previous view";
    EXPECT_FALSE(banner->IsReady());
    EXPECT_EQ(Sdk::Ads::BannerView::GetUndestroyedCount(), 1);

    banner->Destroy();
    EXPECT_FALSE(banner->Show()) << "a destroyed banner keeps no view";
    banner->Hide();
    EXPECT_EQ(Sdk::Ads::BannerView::GetUndestroyedCount(), 0);
}

TEST_F(AdMobPlacements, MissingPreconditionsFailAtOnce) {
    struct Case {
        const char* name;
        std::string unit;
        BannerPosition position;
        float stopY;
    };
    // Each row breaks one precondition and keeps the others valid. At density 2.625 the tallest
    // gap with a banner is 354, so a stop line at 1000 leaves no size.
    const Case cases[] = {{"invalid id", "   ", BannerPosition::Bottom, 10.0f},
                          {"id of wide blanks", "\u2003\u3000", BannerPosition::Bottom, 10.0f},
                          {"no position", "u", BannerPosition::None, 10.0f},
                          {"no size", "u", BannerPosition::Bottom, 1000.0f}};
    for (const Case& c : cases) {
        Ads::Banner::BannerPosition = c.position;
        Ads::Banner::StopScreenY = c.stopY;
        auto banner = MakeBanner(c.unit);
        int failed = 0;
        banner->LoadFailed.Add([&](Ads::Banner*) { ++failed; });
        banner->b_IsRequesting = true;
        Engine::Tasks::Run(banner->Request());
        banner->b_IsRequesting = false;
        // One frame is all the time the failure gets to be reported, and the count of exactly 1
        // also rules out a second report.
        Step();
        EXPECT_EQ(failed, 1) << c.name;
        EXPECT_FALSE(banner->b_IsRequesting) << c.name;
    }
}

TEST_F(AdMobPlacements, RewardPassesOneAndIsFreshAfterClose) {
    auto param = std::make_shared<Ads::RewardParam>();
    param->Android = "unit-r";
    std::vector<std::uint32_t> amounts;
    param->Rewarded = [&](std::uint32_t amount) { amounts.push_back(amount); };
    auto reward = std::make_shared<Ads::AdMob::Reward>(param);
    Engine::Tasks::Run(reward->Load());
    RunFor(1.5);
    ASSERT_TRUE(reward->IsReady());
    auto shown = reward->GetSdkObject();
    ASSERT_TRUE(reward->Show());
    RunFor(11.0);
    EXPECT_EQ(amounts, std::vector<std::uint32_t>{1}) << "the SDK reported 10";
    // Closing the ad swaps in a different SDK object that is not ready, so a reward that has been
    // shown cannot be shown again without another load.
    EXPECT_NE(reward->GetSdkObject(), shown);
    EXPECT_FALSE(reward->IsReady());
}

}  // namespace
