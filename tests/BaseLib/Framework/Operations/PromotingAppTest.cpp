/*
 * Runs the promotion from the remote settings a loopback server answers with to the stage it
 * settles in, and checks that stage, the files on disk and the requests the video server saw. A
 * test first lays out old files, a cached document and server answers, then calls Start(), which
 * makes the singleton declare its settings. From there RunUntil and RunFor step frames of game
 * time until the stage under test is reached. The last two tests leave this path: one goes through
 * the start-up registrar, the other calls the package id check alone.
 */
#include "BaseLib/Framework/Operations/PromotionFixture.h"

#include <optional>

#include "BaseLib/Framework/App/RemoteRegistrar.h"
#include "Engine/Platform/UrlOpener.h"

namespace {

using namespace PromotionTest;
using Stage = PromotingApp::Stage;
namespace fs = std::filesystem;

// Four times the 1024 given to the held answers further down, so a download stopped there has a
// real remainder to wait for.
const std::string c_Video(4096, 'v');

class PromotingAppTest : public Fixture {};

// Each row is a complete run with settings of its own. The refused rows differ from a working one
// in a single respect, so an Off can be put down to that respect.
TEST_F(PromotingAppTest, StateMachineOverRemoteSettings) {
    struct Case {
        const char* name;
        Engine::NetworkReachability network;
        bool installed;
        // Also names the stored file: "com.vunel.promoted" becomes "com.vunel.promoted.mp4". That
        // is why ids such as "../x" and "/abs" are among the rows.
        std::string id;
        std::string videoPath;  // on the video server; "" for a URL given whole in `url`
        std::string url;
        std::string link;
        Stage stage;
        // Relative to PromotingDir() and sorted, as FilesUnder returns them. An empty list also
        // matches a directory that was not created at all.
        std::vector<std::string> files;  // under the promotion directory afterwards
    };
    const Case cases[] = {
        {"carrier data", Engine::NetworkReachability::ReachableViaCarrierDataNetwork, false, "com.vunel.promoted",
         "/v/clip.mp4", "", "https://example.com/app", Stage::Off, {}},
        {"promoted app installed", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, true,
         "com.vunel.promoted", "/v/clip.mp4", "", "https://example.com/app", Stage::Registered, {}},
        {"capital extension", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "com.vunel.promoted",
         "/v/CLIP.MP4", "", "https://example.com/app", Stage::Ready, {"com.vunel.promoted.mp4"}},
        {"query string", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "com.vunel.promoted",
         "/v/clip.mp4?x=1", "", "https://example.com/app", Stage::Off, {}},
        {"no extension", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "com.vunel.promoted",
         "/v/clip", "", "https://example.com/app", Stage::Off, {}},
        {"bad companion link", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false,
         "com.vunel.promoted", "/v/clip.mp4", "", "not a link", Stage::Off, {}},
        {"file URL", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "com.vunel.promoted", "",
         "file:///etc/clip.mp4", "https://example.com/app", Stage::Off, {}},
        {"server error", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "com.vunel.promoted",
         "/missing/clip.mp4", "", "https://example.com/app", Stage::Off, {}},
        {"parent id", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "../x", "/v/clip.mp4", "",
         "https://example.com/app", Stage::Off, {}},
        {"absolute id", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "/abs", "/v/clip.mp4", "",
         "https://example.com/app", Stage::Off, {}},
        {"one-part id", Engine::NetworkReachability::ReachableViaLocalAreaNetwork, false, "promoted", "/v/clip.mp4",
         "", "https://example.com/app", Stage::Off, {}},
    };
    // The lower-case clip is served even though most rows naming it must not end Ready; their
    // result then comes from the rule under test and not from a failed request. The row with the
    // capital extension shows that ".MP4" is accepted and stored as ".mp4".
    m_Videos.Serve("/v/CLIP.MP4", {200, c_Video});
    m_Videos.Serve("/v/clip.mp4", {200, c_Video});
    m_Videos.Serve("/missing/clip.mp4", {404, "gone"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetServices();
        // The rows share one directory. Without this the video stored by the "capital extension"
        // row would turn up in the listing of the row after it.
        fs::remove_all(m_Directory);
        Engine::Reachability::SetOverride(c.network);
        Engine::InstalledApps::SetInstalled(c.id, c.installed);
        const std::string url = c.videoPath.empty() ? c.url : m_Videos.Url(c.videoPath);
        Serve(200, RemoteConfigTest::Document(Settings(c.id, url, c.link)));

        PromotingApp& app = Start();
        // The result is left unasserted because the installed-app row stays at Registered, where
        // neither condition holds: it uses up the whole 20 s of game time and the stage is
        // compared afterwards.
        RunUntil([&] { return app.GetStage() == Stage::Ready || app.GetStage() == Stage::Off; }, 20.0);
        RunFor(0.5);  // lets a late event show up
        EXPECT_EQ(app.GetStage(), c.stage);
        EXPECT_EQ(app.GetCanPromote(), c.stage == Stage::Ready);
        EXPECT_EQ(FilesUnder(PromotingDir()), c.files);
        // Nothing is ever written outside the promotion directory's own level.
        for (const std::string& file : FilesUnder(m_Directory / "Data" / "Roaming"))
            EXPECT_EQ(file.rfind("Promoting/", 0), 0u) << file;
        // Joined to the promotion directory, "../x" would land in Roaming, which the loop above
        // covers. This looks one level further up.
        EXPECT_FALSE(fs::exists(m_Directory / "Data" / "x.mp4"));
    }
}

TEST_F(PromotingAppTest, ReadyBetweenTenAndFifteenSecondsWhenTheVideoIsOnDisk) {
    // The name must be exactly the id plus ".mp4" for the stored video to be taken as the one the
    // settings ask for.
    WriteFile(PromotingDir() / "com.vunel.promoted.mp4", c_Video);
    // Shares its prefix with the finished video but must be cleared away: the listing at the end
    // holds the .mp4 alone.
    WriteFile(PromotingDir() / "com.vunel.promoted.mp4.99-1.part", "half");  // a killed download
    Serve(200, RemoteConfigTest::Document(Settings("com.vunel.promoted", m_Videos.Url("/v/clip.mp4"))));

    PromotingApp& app = Start();
    ASSERT_TRUE(RunUntil([&] { return app.GetStage() == Stage::Scheduled; }, 5.0));
    const double scheduledAt = Engine::Time::GetTimeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return app.GetCanPromote(); }, 20.0));
    const double delay = Engine::Time::GetTimeAsDouble() - scheduledAt;
    // The stage is only looked at between frames of 0.25 s, so either end of the measured delay
    // can be a frame late. The tolerance is that one frame.
    EXPECT_GE(delay, 10.0 - 0.25);
    EXPECT_LE(delay, 15.0 + 0.25);
    // The stored video is used as it is; the delay still applies although there is nothing to
    // fetch.
    EXPECT_EQ(m_Videos.RequestCount(), 0);
    EXPECT_EQ(FilesUnder(PromotingDir()), std::vector<std::string>{"com.vunel.promoted.mp4"});
    EXPECT_EQ(app.GetVideoPath(), (PromotingDir() / "com.vunel.promoted.mp4").string());
    EXPECT_EQ(app.GetIntervalSetting()->GetRemote(), 30.0f);
}

TEST_F(PromotingAppTest, NewPackageIdReplacesTheOldVideoAndTwoCompletionsDownloadOnce) {
    // Belongs to an id the settings no longer name. It has to be gone by the time the new download
    // runs, not only once that has succeeded.
    WriteFile(PromotingDir() / "com.vunel.old.mp4", "old video");
    // The cached answer completes first, the server's second: both name the app.
    WriteCache(RemoteConfigTest::Document(Settings("com.vunel.promoted", m_Videos.Url("/v/clip.mp4"))));
    Serve(200, RemoteConfigTest::Document(Settings("com.vunel.promoted", m_Videos.Url("/v/clip.mp4"))));
    // Held part-way, so that a second schedule would find the download still running.
    m_Videos.Serve("/v/clip.mp4", {200, c_Video, false, 1024});

    PromotingApp& app = Start();
    ASSERT_TRUE(RunUntil([&] { return app.GetStage() == Stage::Downloading; }, 20.0));
    EXPECT_FALSE(fs::exists(PromotingDir() / "com.vunel.old.mp4"));
    // The stage can change before the request has reached the server, so the count is waited for
    // here and only then checked for staying at 1.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return m_Videos.RequestCount() == 1; }));
    // The longest delay is 15 s, so 16 s covers a second schedule whatever delay it had drawn.
    RunFor(16.0);  // a second schedule would have fired by now
    EXPECT_EQ(m_Videos.RequestCount(), 1);
    m_Videos.Release();
    ASSERT_TRUE(RunUntil([&] { return app.GetCanPromote(); }, 30.0));
    EXPECT_EQ(FilesUnder(PromotingDir()), std::vector<std::string>{"com.vunel.promoted.mp4"});
    std::ifstream in(PromotingDir() / "com.vunel.promoted.mp4", std::ios::binary);
    // Compares all 4096 bytes: a file moved into place after the first 1024 would have the right
    // name and still fail here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c_Video);
}

TEST_F(PromotingAppTest, QuitDuringTheDownloadCancelsItAndEmptiesTheDirectory) {
    // The answer is not released until TearDown, so the download cannot finish or fail by itself
    // and the move to Off has to come from quitting.
    m_Videos.Serve("/slow/clip.mp4", {200, c_Video, false, 1024});
    Serve(200, RemoteConfigTest::Document(Settings("com.vunel.promoted", m_Videos.Url("/slow/clip.mp4"))));

    PromotingApp& app = Start();
    ASSERT_TRUE(RunUntil([&] { return app.GetStage() == Stage::Downloading; }, 20.0));
    Engine::Application::Quit();
    EXPECT_TRUE(Engine::Application::IsQuitting());
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return app.GetStage() == Stage::Off; }));
    EXPECT_FALSE(app.GetCanPromote());
    // Neither a finished video nor a partial file may remain.
    EXPECT_EQ(FilesUnder(PromotingDir()), std::vector<std::string>{});
}

// Even in the Ready stage Promote() opens no URL and stores no clicked id. IsClicked() depends on
// the stored value alone, which the second half sets by hand.
TEST_F(PromotingAppTest, ClickOpensNothingAndIsClickedComparesTheStoredId) {
    std::vector<std::string> opened;
    Engine::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    WriteFile(PromotingDir() / "com.vunel.promoted.mp4", c_Video);
    Serve(200, RemoteConfigTest::Document(Settings("com.vunel.promoted", m_Videos.Url("/v/clip.mp4"))));
    PromotingApp& app = Start();
    EXPECT_FALSE(app.IsClicked());
    ASSERT_TRUE(RunUntil([&] { return app.GetCanPromote(); }, 20.0));

    app.Promote();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(app.IsClicked());
    EXPECT_FALSE(Vunel::BaseLib::Framework::ConfigData::GetSingleton().Contains(PromotingApp::c_ClickedBundleId));

    using Vunel::BaseLib::Framework::ConfigValue;
    auto& config = Vunel::BaseLib::Framework::ConfigData::GetSingleton();
    // The match is exact and case-sensitive. A stored value of another type, here the number 7,
    // counts as not clicked instead of raising an error.
    const std::pair<ConfigValue, bool> stored[] = {
        {ConfigValue(std::string("com.vunel.promoted")), true},
        {ConfigValue(std::string("com.vunel.PROMOTED")), false},
        {ConfigValue(std::string("com.vunel.other")), false},
        {ConfigValue(int32_t{7}), false},
    };
    for (const auto& [value, clicked] : stored) {
        config.Set(PromotingApp::c_ClickedBundleId, value);
        EXPECT_EQ(app.IsClicked(), clicked);
    }
    // The opener refers to the local vector `opened`, so it must not stay installed once this test
    // is over.
    Engine::UrlOpener::SetOpener({});
}

TEST_F(PromotingAppTest, StartUpRegistersTheSettingsThroughTheRegistrar) {
    using Vunel::BaseLib::Framework::RemoteRegistrar;
    // Has to come before Register(), which runs what has been connected by then. Start() is not
    // used here, so reaching Registered shows that the registrar made the call.
    PromotingApp::ConnectToStartup();
    RemoteRegistrar::Register();
    // Empties the hook again, so that a later Register() does not reach the promotion through it.
    RemoteRegistrar::SetPromotingAppInitRemoteSettings({});
    EXPECT_EQ(PromotingApp::Singleton().GetStage(), Stage::Registered);
    EXPECT_TRUE(PromotingApp::Singleton().GetIntervalSetting());
}

// At least two parts joined by dots, each starting with a letter and going on with ASCII letters,
// digits or underscores. "A1_.b_2" passes; "com.1x" fails on the leading digit, "com." and
// "com..x" on an empty part. Slashes and backslashes fail as well, which keeps a valid id to a
// single file name.
TEST(PromotingAppPackageId, FollowsTheAndroidGrammar) {
    const std::pair<const char*, bool> ids[] = {
        {"com.vunel.fuserelay", true}, {"a.b", true},   {"A1_.b_2", true}, {"com", false},     {"com.", false},
        {".com.x", false},             {"com..x", false}, {"com.1x", false}, {"../x", false},  {"/abs", false},
        {"com.x/y", false},            {"com.x\\y", false}, {"com.x y", false}, {"", false}, {"com.vunel.é", false},
    };
    for (const auto& [id, valid] : ids) EXPECT_EQ(PromotingApp::IsAndroidPackageId(id), valid) << id;
}

}  // namespace
