/*
 * Checks how ad loaders choose which placement to load, which to hold as a spare and which to
 * show. The fakes log what is done to them, and the simulated clock drives the loader's polls. A
 * lone placement is loaded again until it is ready; with more, candidates are loaded in turn into
 * a queue from which a ready one is promoted. Banners take the same path on a shared loader, which
 * adds showing by game state and a rotation timer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "BaseLib/Framework/Business/Ads/AdNetwork.h"
#include "BaseLib/Framework/Business/Ads/BannerLoader.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using namespace Vunel::BaseLib::Framework::Business;
using namespace AdsBusinessTest;

// A placement with a readiness the test sets and a record of what the loader did to it.
struct FakePlacement final : Ads::FullScreenAd {
    FakePlacement(std::string name, std::vector<std::string>* log) : FullScreenAd(name), name(std::move(name)), log(log) {}
    bool IsReady() const override {
        log->push_back(name + ".IsReady");
        return ready;
    }
    bool Show() override {
        // Showing uses the ad up; until a test sets ready again, the loader sees it as not loaded.
        ready = false;
        return true;
    }
    void Destroy() override { log->push_back(name + ".Destroy"); }
    Engine::Task<void> Load() override {
        // Loading ends at once and does not make the placement ready; that stays in the test's
        // hands.
        loads.push_back(Engine::Time::GetTimeAsDouble());
        log->push_back(name + ".Load");
        co_return;
    }
    std::string name;
    std::vector<std::string>* log;
    bool ready = false;
    std::vector<double> loads;
};

struct TestLoader final : FullScreenAdLoader<Ads::FullScreenAd> {
    static std::shared_ptr<TestLoader> Make() { return std::make_shared<TestLoader>(); }
    // Stands in for taking a placement out of a network. Null holds nothing, but the base step
    // still runs, which the case without placements needs.
    void Add(const std::shared_ptr<Ads::FullScreenAd>& ad) {
        if (ad) Hold(ad);
        AdLoader::SplitAdNetwork(nullptr);
    }
    using AdLoader::GetNextLoadAd;
    using AdLoader::m_LoadingReserveAds;
    using AdLoader::m_ReserveAdsQueue;
    using AdLoader::WorkingAd;
};

struct AdLoaders : Fixture {
    std::vector<std::string> log;
    std::shared_ptr<FakePlacement> Fake(const std::string& name) { return std::make_shared<FakePlacement>(name, &log); }
};

TEST_F(AdLoaders, SingleModeTimeline) {
    auto loader = TestLoader::Make();
    auto ad = Fake("a");
    loader->Add(ad);
    ASSERT_EQ(loader->GetActualReserveCapcity(), 0u);
    loader->Load();
    RunUntil(4.75);
    EXPECT_EQ(ad->loads, std::vector<double>{0.0}) << "no poll before 5 s";
    RunUntil(7.0);
    EXPECT_EQ(ad->loads, (std::vector<double>{0.0, 5.0})) << "not ready at 5 s: reload";
    // Set at 7 s but noticed at the next poll, at 10 s; the loader does not watch the placement in
    // between.
    ad->ready = true;
    RunUntil(9.75);
    EXPECT_EQ(loader->GetWorkingAd(), nullptr);
    RunUntil(10.0);
    EXPECT_EQ(loader->GetWorkingAd(), ad) << "promoted at the first ready poll";

    ad->Show();
    RunUntil(15.0);
    // The test raises the close itself. It restarts the timing: 15 + 10 gives the load at 25 s,
    // and the one after comes at 35 s, which makes four by 40 s.
    ad->OnClosed(ad.get());  // closed at 15: a poll 10 s later reloads
    RunUntil(24.75);
    EXPECT_EQ(ad->loads.size(), 2u);
    RunUntil(25.0);
    EXPECT_EQ(ad->loads, (std::vector<double>{0.0, 5.0, 25.0}));
    RunUntil(40.0);
    EXPECT_EQ(ad->loads.size(), 4u) << "every 10 s while the working placement is not ready";
}

TEST_F(AdLoaders, CapacityFollowsThePlacementCount) {
    // From one placement up it is the number beside the working one, at most 2: 4 placements leave
    // 3 others, capped to 2. With none it is 1.
    const unsigned expected[] = {1, 0, 1, 2, 2};  // n = 0..4
    for (int n = 0; n <= 4; ++n) {
        auto loader = TestLoader::Make();
        loader->Add(nullptr);
        for (int i = 0; i < n; ++i) loader->Add(Fake("p" + std::to_string(i)));
        EXPECT_EQ(loader->GetActualReserveCapcity(), expected[n]) << n << " placements";
    }
}

TEST_F(AdLoaders, CandidateChoice) {
    struct Case {
        const char* name;
        int count;
        int working;               // -1: none
        std::vector<int> queue;    // oldest first
        std::vector<int> loading;
        int expected;              // -1: none
    };
    // The search starts after the last queued spare, or after index 0 with an empty queue, passes
    // over the working and the loading ones and falls back to the front. With 1 of 3 working:
    // start after 0, skip 1, take 2. With 2 queued and 1 working nothing follows, so it takes 0.
    const Case cases[] = {
        {"empty queue picks index 1 first", 3, -1, {}, {}, 1},
        {"two placements: index 1", 2, -1, {}, {}, 1},
        {"one placement: index 0", 1, -1, {}, {}, 0},
        {"working 1: the first after the reference 0", 3, 1, {}, {}, 2},
        {"after the last queued spare", 4, -1, {1}, {1}, 2},
        {"nothing after the last queued: the first", 3, 1, {2}, {2}, 0},
        {"loaded once as a spare: never again", 3, -1, {}, {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        auto loader = TestLoader::Make();
        std::vector<std::shared_ptr<FakePlacement>> ads;
        for (int i = 0; i < c.count; ++i) loader->Add(ads.emplace_back(Fake("p" + std::to_string(i))));
        if (c.working >= 0) loader->WorkingAd = ads[c.working];
        for (int i : c.queue) loader->m_ReserveAdsQueue.push_back(ads[i]);
        for (int i : c.loading) loader->m_LoadingReserveAds.push_back(ads[i]);
        const auto next = loader->GetNextLoadAd();
        const int index = next ? static_cast<int>(std::find(ads.begin(), ads.end(), next) - ads.begin()) : -1;
        EXPECT_EQ(index, c.expected) << c.name;
    }
}

TEST_F(AdLoaders, ReserveModeLoadsOneCandidatePerPollInTheOrder120) {
    auto loader = TestLoader::Make();
    std::vector<std::shared_ptr<FakePlacement>> ads{Fake("p0"), Fake("p1"), Fake("p2")};
    for (auto& ad : ads) loader->Add(ad);
    loader->Load();
    RunUntil(12.0);
    // Polls log readiness checks too, so lines other than loads are dropped before the order is
    // compared.
    log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& l) { return !l.ends_with(".Load"); }), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"p1.Load", "p2.Load", "p0.Load"}));
    // p1 was loaded earlier but is not ready; readiness outweighs the place in the queue.
    ads[2]->ready = true;
    RunUntil(15.0);
    EXPECT_EQ(loader->GetWorkingAd(), ads[2]) << "the first spare that is ready is promoted";
}

TEST_F(AdLoaders, TheHubsCloseHandlerRunsBeforeTheLoadersReloadStep) {
    auto param = std::make_shared<Ads::InterstitialParam>();
    param->Closed = [this] { log.push_back("hub.Closed"); };
    struct Recorded final : Ads::Interstitial {
        Recorded(const std::shared_ptr<Ads::InterstitialParam>& p, std::vector<std::string>* log) : Interstitial(p), log(log) {}
        bool IsReady() const override {
            // A readiness check is the first visible act of the loader's step after a close, so it
            // marks when that step ran.
            log->push_back("loader.IsReady");
            return false;
        }
        bool Show() override { return false; }
        void Destroy() override {}
        Engine::Task<void> Load() override { co_return; }
        std::vector<std::string>* log;
    };
    auto ad = std::make_shared<Recorded>(param, &log);
    auto loader = Ads::InterstitialLoader::Create();
    AdNetworkParam record;
    // An empty record is enough, because the slot the loader takes the ad from is filled by hand.
    Ads::AdNetwork network(record);
    network.Interstitial = ad;
    loader->SplitAdNetwork(&network);
    loader->OnAdUpdated(ad);
    // Drops readiness checks made while the ad was handed over, leaving what the close causes.
    log.clear();
    ad->OnClosed(ad.get());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "hub.Closed");
    EXPECT_EQ(log[1], "loader.IsReady");
}

// Banners on the shared loader.
struct FakeBanner final : Ads::Banner {
    FakeBanner(std::string name, std::vector<std::string>* log)
        : Banner(std::make_shared<Ads::BannerParam>()), name(std::move(name)), log(log) {}
    bool IsReady() const override { return ready; }
    bool Show() override {
        log->push_back(name + ".Show");
        return true;
    }
    void Hide() override { log->push_back(name + ".Hide"); }
    void Destroy() override { log->push_back(name + ".Destroy"); }
    Engine::Task<void> Load() override { co_return; }
    void InitBannerPos(bool& inited) override { inited = true; }
    std::string name;
    std::vector<std::string>* log;
    // Ready from the start, unlike the full-screen fake, so the first poll can promote it.
    bool ready = true;
};

struct BannerLoaders : AdLoaders {
    static Ads::BannerLoader& Banners() { return Ads::BannerLoader::GetSingleton(); }
    // The network lives on the stack and is gone on return, so the loader has to hold the banner
    // itself and not the network.
    std::shared_ptr<FakeBanner> Split(const std::string& name) {
        auto banner = std::make_shared<FakeBanner>(name, &log);
        AdNetworkParam record;
        Ads::AdNetwork network(record);
        network.Banner = banner;
        Banners().SplitAdNetwork(&network);
        return banner;
    }
};

TEST_F(BannerLoaders, StateBasedBannersFollowTheGameStates) {
    // Mode and states come before Split: a state-based loader without states takes no banner.
    Banners().SetIsStateBased(true);
    Banners().SetGameStates({GameState::Playing});
    auto banner = Split("b");
    Banners().Load();
    RunUntil(5.0);
    EXPECT_EQ(Banners().GetWorkingAd(), banner);
    EXPECT_TRUE(log.empty()) << "promoted while not in a banner state: not shown";
    GameStateInfo::GetSingleton().Update(GameState::Playing);
    // No time passes here; the state changes themselves show and hide the banner.
    GameStateInfo::GetSingleton().Update(GameState::Lost);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Show", "b.Hide"}));
}

TEST_F(BannerLoaders, StateBasedWithoutStatesTakesNothing) {
    Banners().SetIsStateBased(true);
    Split("a");
    Split("b");
    // With nothing held there is nothing to rotate, so Update starts no timer.
    Banners().Update();
    EXPECT_TRUE(Banners().GetAds().empty());
    EXPECT_FALSE(Banners().GetUpdateTimer());
}

TEST_F(BannerLoaders, TwoBannersRotateEvery120Seconds) {
    auto a = Split("a");
    Banners().Update();
    EXPECT_FALSE(Banners().GetUpdateTimer()) << "one banner: no rotation";
    auto b = Split("b");
    Banners().Load();
    // With two held the rotation timer starts here, and 120 s later the ready spare takes over.
    Banners().Update();
    EXPECT_TRUE(Banners().GetUpdateTimer());
    RunUntil(119.0);
    EXPECT_EQ(Banners().GetWorkingAd(), b) << "index 1 loads and shows first";
    EXPECT_EQ(log, std::vector<std::string>{"b.Show"});
    RunUntil(120.0);
    EXPECT_EQ(Banners().GetWorkingAd(), a);
    RunUntil(240.0);
    EXPECT_EQ(Banners().GetWorkingAd(), b) << "the old banner re-entered the queue at the next poll";
    EXPECT_EQ(log, (std::vector<std::string>{"b.Show", "b.Hide", "a.Show", "a.Hide", "b.Show"}));
}

TEST_F(BannerLoaders, ManyBannersAreDestroyedInsteadOfHidden) {
    std::vector<std::shared_ptr<FakeBanner>> all;
    for (int i = 0; i < 6; ++i) all.push_back(Split("b" + std::to_string(i)));
    EXPECT_FALSE(Banners().GetCanDestroy()) << "6 held, capacity 2: 4 spare";
    all.push_back(Split("b6"));
    // Seven held less the capacity of 2 leaves 5 spare, one more than above, and that tips it.
    EXPECT_TRUE(Banners().GetCanDestroy());
    Banners().Load();
    Banners().Update();
    RunUntil(120.0);
    // b1, at index 1, was first on screen. With this many spares it is destroyed when its turn
    // ends at 120 s, and no hide is logged for it.
    EXPECT_NE(std::find(log.begin(), log.end(), "b1.Destroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "b1.Hide"), log.end());
}

}  // namespace
