/*
 * Runs the remote configuration services against a loopback HTTP server and a real cache file, and
 * checks which configurations are delivered, in what order, and what ends up logged and cached. A
 * test prepares the cache, the URL and the served answer first, then calls FetchAndWait, which
 * pumps the main thread and records a snapshot per completion. ResetServices between fetches
 * stands for a restart that keeps the data directory. The last test needs no fixture: it parses a
 * document directly and checks the typed reads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/ThreadPool.h"
#include "Engine/Resources/Resources.h"
#include "Sdk/RemoteConfig/RemoteConfigTestSupport.h"

using Engine::LogType;
using RemoteConfigTest::Document;
using Sdk::ConfigOrigin;
using Sdk::RemoteConfigService;
using Sdk::RemoteSettingsService;
using TestSupport::PumpFor;
using TestSupport::PumpUntil;

namespace {

class RemoteConfigServiceTest : public RemoteConfigTest::Fixture {
protected:
    struct Delivery {
        ConfigOrigin Origin;
        std::string EnvironmentId;
        int Interval;  // "AdsInterstitialInterval" read with default -1
    };

    // Fetches and records every completion until `count` have arrived (then a little longer, to
    // catch a surplus one), and until the answer is cached: a worker writes it after delivering
    // it, and the next fetch reads it.
    std::vector<Delivery> FetchAndWait(std::size_t count) {
        std::vector<Delivery> deliveries;
        // Subscribed before Fetch so that no completion is missed. The handler writes to a local
        // by reference, so it must be removed before this function returns; the Clear below does
        // that, and drops every other FetchCompleted handler too.
        RemoteConfigService::FetchCompleted.Add([&](ConfigOrigin origin) {
            const auto config = RemoteConfigService::GetCurrentConfiguration();
            deliveries.push_back({origin, config ? config->GetEnvironmentId() : "<none>",
                                  config ? config->GetInt("AdsInterstitialInterval", -1) : -2});
        });
        RemoteConfigService::Fetch();
        // A timeout is recorded as a failure but does not stop the test, so the result may be
        // shorter than `count`. Callers check the size or use at() before relying on an element.
        EXPECT_TRUE(PumpUntil([&] { return deliveries.size() >= count; }));
        PumpFor(std::chrono::milliseconds(30));
        Engine::ThreadPool::WaitIdle();
        RemoteConfigService::FetchCompleted.Clear();
        return deliveries;
    }
};

TEST_F(RemoteConfigServiceTest, WithoutUrlCompletesOnceWithDefaults) {
    std::vector<std::tuple<bool, bool, int>> settingsCompletions;
    RemoteSettingsService::Completed.Add(
        [&](bool fromServer, bool changed, int code) { settingsCompletions.emplace_back(fromServer, changed, code); });
    WriteCache(Document(R"("AdsInterstitialInterval": 45)"));  // no URL: a stale cache is not used

    const auto deliveries = FetchAndWait(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].Origin, ConfigOrigin::Default);
    EXPECT_EQ(deliveries[0].EnvironmentId, RemoteConfigService::c_BuiltInEnvironmentId);
    EXPECT_EQ(deliveries[0].Interval, -1);
    EXPECT_EQ(RemoteConfigService::GetFetchCount(), 1);
    EXPECT_EQ(m_Server.RequestCount(), 0);
    // The older service also completes exactly once, reporting no server answer, no change and
    // code 0.
    EXPECT_EQ(settingsCompletions, (std::vector<std::tuple<bool, bool, int>>{{false, false, 0}}));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(RemoteConfigServiceTest, UrlFromTheEnvironmentThenTheSetOneThenTheSettingsAsset) {
    // Each route answers with the length of its own path, so the value read tells which URL was
    // used: "/asset" gives 6, "/set" 4 and "/environment" 12.
    for (const char* path : {"/asset", "/set", "/environment"})
        m_Server.Serve(path, {200, Document(R"("AdsInterstitialInterval": )" + std::to_string(std::strlen(path)))});
    const std::filesystem::path assets = m_Directory / "assets";
    std::filesystem::create_directories(assets / "Settings");
    std::ofstream(assets / "Settings" / "RemoteConfig.json") << R"({"url": ")" << m_Server.Url("/asset") << R"("})";
    Engine::Resources::SetRoot(assets);

    // The fixture sets an empty URL, which keeps the asset's URL out; clearing it to nullopt lets
    // the settings asset decide.
    RemoteConfigService::SetUrl(std::nullopt);
    EXPECT_EQ(FetchAndWait(1).at(0).Interval, 6);
    RemoteConfigService::SetUrl(m_Server.Url("/set"));
    // The earlier fetch left a cached answer, so element 0 is that copy and element 1 comes from
    // the URL under test. The same holds for the environment variable below, which wins although a
    // URL is still set.
    EXPECT_EQ(FetchAndWait(2).at(1).Interval, 4);
    ::setenv(RemoteConfigService::c_UrlVariable, m_Server.Url("/environment").c_str(), 1);
    EXPECT_EQ(FetchAndWait(2).at(1).Interval, 12);
    ::unsetenv(RemoteConfigService::c_UrlVariable);
}

TEST_F(RemoteConfigServiceTest, CachedAnswerFirstThenTheServersWhichReplacesTheCache) {
    // First run: nothing cached; the server's answer is delivered and cached.
    const std::string first = Document(R"("AdsInterstitialInterval": 45)");
    Serve(200, first);
    auto deliveries = FetchAndWait(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].Origin, ConfigOrigin::Remote);
    EXPECT_EQ(deliveries[0].Interval, 45);
    EXPECT_EQ(ReadCache(), first);
    // The temporary file used for writing the cache must be gone once the answer is in place.
    EXPECT_FALSE(std::filesystem::exists(RemoteConfigService::GetCacheFile().string() + ".tmp"));

    // Next run: the cached copy first, then the server's new answer.
    ResetServices();
    int updates = 0;
    std::vector<std::tuple<bool, bool, int>> settingsCompletions;
    RemoteSettingsService::Updated.Add([&] { ++updates; });
    RemoteSettingsService::Completed.Add(
        [&](bool fromServer, bool changed, int code) { settingsCompletions.emplace_back(fromServer, changed, code); });
    const std::string second = Document(R"("AdsInterstitialInterval": 50)");
    Serve(200, second);
    deliveries = FetchAndWait(2);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].Origin, ConfigOrigin::Cached);
    EXPECT_EQ(deliveries[0].Interval, 45);
    EXPECT_EQ(deliveries[1].Origin, ConfigOrigin::Remote);
    EXPECT_EQ(deliveries[1].Interval, 50);
    EXPECT_EQ(deliveries[1].EnvironmentId, "production");
    EXPECT_EQ(ReadCache(), second);
    // Updated fires for the cached values and again for the server's, while Completed fires once
    // for the whole fetch, with the server's status.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(settingsCompletions, (std::vector<std::tuple<bool, bool, int>>{{true, true, 200}}));
    EXPECT_EQ(RemoteSettingsService::GetInt("AdsInterstitialInterval", 0), 50);
    EXPECT_TRUE(m_Log.empty());
}

// A link planted at the cache's temporary name (or at the cache itself) redirects nothing: the
// answer is cached in a file of the game's own, and what the link points at is untouched.
TEST_F(RemoteConfigServiceTest, LinksPlantedAtTheCacheRedirectNothing) {
    const std::string cache = RemoteConfigService::GetCacheFile().string();
    for (const std::string& planted : {cache + ".tmp", cache}) {
        // Each round starts from an empty directory, so the first round's cache cannot stand in
        // for the second's.
        std::filesystem::remove_all(m_Directory);
        std::filesystem::create_directories(m_Directory);
        const auto victim = m_Directory / "victim.txt";
        std::ofstream(victim) << "not the game's";
        std::filesystem::create_symlink(victim, planted);
        // The reset sets the URL back to empty, so Serve has to come after it.
        ResetServices();
        const std::string answer = Document(R"("AdsInterstitialInterval": 45)");
        Serve(200, answer);
        // When the link stands at the cache itself, reading through it finds text that is no
        // configuration, so no cached delivery comes first and the count is one in both rounds.
        ASSERT_EQ(FetchAndWait(1).size(), 1u) << planted;
        EXPECT_EQ(ReadCache(), answer) << planted;
        EXPECT_FALSE(std::filesystem::is_symlink(cache)) << planted;
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's") << planted;
    }
    m_Log.clear();
}

TEST_F(RemoteConfigServiceTest, UnusableAnswersKeepTheCurrentValuesAndLogOnce) {
    struct Case {
        const char* Name;
        int Status;
        std::string Body;
        LogType Logged;
        const char* Says;
    };
    // Says is a fragment the single log line must contain. The oversized body is well formed: its
    // padding alone is c_MaxDocumentBytes long, so the text around it pushes it past the limit and
    // only the size can be the reason for refusal.
    const Case cases[] = {
        {"malformed", 200, R"({"defaultEnvironment": "production", "environments": {)", LogType::Error, "malformed"},
        {"not a document", 200, R"({"AdsInterstitialInterval": 50})", LogType::Error, "malformed"},
        {"no such default", 200, R"({"defaultEnvironment": "x", "environments": {}})", LogType::Error, "malformed"},
        {"oversized", 200, Document(R"("AdsInterstitialInterval": 50, "pad": ")" +
                                    std::string(RemoteConfigService::c_MaxDocumentBytes, 'x') + "\""),
         LogType::Error, "larger"},
        {"server error", 500, Document(R"("AdsInterstitialInterval": 50)"), LogType::Warning, "failed"},
    };
    const std::string cached = Document(R"("AdsInterstitialInterval": 45)");
    for (const Case& c : cases) {
        for (const bool withCache : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (withCache ? " with cache" : " without cache"));
            // The order matters: the reset ends pending cache writes before the directory is
            // removed, the log is cleared after the setup so only the fetch counts, and Serve
            // comes after the reset, which empties the URL.
            ResetServices();
            std::filesystem::remove_all(m_Directory);
            if (withCache) WriteCache(cached);
            m_Log.clear();
            Serve(c.Status, c.Body);

            const auto deliveries = FetchAndWait(withCache ? 2 : 1);
            ASSERT_EQ(deliveries.size(), withCache ? 2u : 1u);
            // The origin describes how the fetch ended, not where the values came from: it is
            // Default even when cached values stay in force.
            EXPECT_EQ(deliveries.back().Origin, ConfigOrigin::Default);
            // Without a cache every read gives its default; with one, the cached values stay.
            EXPECT_EQ(deliveries.back().Interval, withCache ? 45 : -1);
            ASSERT_EQ(m_Log.size(), 1u);
            EXPECT_EQ(m_Log[0].Type, c.Logged) << m_Log[0].Message;
            EXPECT_NE(m_Log[0].Message.find(c.Says), std::string::npos) << m_Log[0].Message;
            // A refused answer must not reach the cache. ReadCache gives an empty string when the
            // file does not exist.
            EXPECT_EQ(ReadCache(), withCache ? cached : "");
        }
    }
}

TEST_F(RemoteConfigServiceTest, UnreadableCacheIsIgnoredAndReplaced) {
    WriteCache("{ not json");
    const std::string answer = Document(R"("AdsInterstitialInterval": 50)");
    Serve(200, answer);
    const auto deliveries = FetchAndWait(1);
    // A cache that cannot be parsed yields no delivery of its own, only the one warning checked
    // below.
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].Origin, ConfigOrigin::Remote);
    EXPECT_EQ(ReadCache(), answer);
    ASSERT_EQ(m_Log.size(), 1u);
    EXPECT_EQ(m_Log[0].Type, LogType::Warning);
}

TEST_F(RemoteConfigServiceTest, SelectsTheEnvironmentById) {
    Serve(200, Document(R"("AdsInterstitialInterval": 45)", R"("development": {"AdsInterstitialInterval": 5})"));
    RemoteConfigService::SetEnvironmentId("development");
    auto deliveries = FetchAndWait(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].EnvironmentId, "development");
    EXPECT_EQ(deliveries[0].Interval, 5);
    // The older service always follows the default environment.
    EXPECT_EQ(RemoteSettingsService::GetInt("AdsInterstitialInterval", 0), 45);

    // No reset here: the cache still holds the first fetch's document, which has "production" and
    // "development" only. An unknown id gives no configuration rather than falling back to the
    // default environment.
    RemoteConfigService::SetEnvironmentId("staging");
    deliveries = FetchAndWait(2);
    ASSERT_EQ(deliveries.size(), 2u);  // cached, then remote: neither has that environment
    EXPECT_EQ(deliveries[1].EnvironmentId, "<none>");
    EXPECT_FALSE(m_Log.empty());
}

TEST(RemoteConfiguration, TypedReadsTreatOtherTypesAsMissingAndReportEachKeyOnce) {
    Engine::LogStream::SetEchoToStderr(false);
    int warnings = 0;
    // Counts warnings by hand, as there is no fixture to collect the log. The handler refers to a
    // local, so it is removed by its token at the end.
    const auto token = Engine::LogStream::MessageReceived.Add(
        [&](const std::string&, const std::string&, LogType type) { warnings += type == LogType::Warning; });
    const auto document = Sdk::RemoteConfigDocument::Parse(Document(
        R"("b": true, "i": 12, "l": 4294967296, "f": 2.5, "s": "text", "n": null,
           "bigInt": 3000000000, "half": 2.5, "word": "12", "huge": 1e300, "list": [1], "one": 1)"));
    ASSERT_TRUE(document);
    const auto config = document->Find("");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->GetBool("b", false));
    EXPECT_EQ(config->GetInt("i", 0), 12);
    EXPECT_EQ(config->GetLong("l", 0), 4294967296LL);
    EXPECT_EQ(config->GetLong("i", 0), 12);
    EXPECT_FLOAT_EQ(config->GetFloat("f", 0), 2.5f);
    EXPECT_FLOAT_EQ(config->GetFloat("i", 0), 12.0f);
    EXPECT_EQ(config->GetString("s", std::nullopt), "text");
    EXPECT_EQ(config->GetString("n", std::nullopt), std::nullopt);  // null is missing, not wrong
    EXPECT_EQ(config->GetInt("absent", 3), 3);
    // Fitting types, an integer read as long or float, a null and an absent key all pass without a
    // warning.
    EXPECT_EQ(warnings, 0);

    // Each of these six keys exists but does not fit the type asked for: 3000000000 is above the
    // int maximum of 2147483647, 1e300 is beyond float, and "12" is text, not a number. Every read
    // gives its default in both rounds, yet the twelve reads produce six warnings, since a key is
    // reported only the first time.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(config->GetInt("bigInt", 3), 3);
        EXPECT_EQ(config->GetInt("half", 3), 3);
        EXPECT_EQ(config->GetInt("word", 3), 3);
        EXPECT_FLOAT_EQ(config->GetFloat("huge", 30), 30);
        EXPECT_EQ(config->GetString("list", "x"), "x");
        EXPECT_FALSE(config->GetBool("one", false));
    }
    EXPECT_EQ(warnings, 6);
    Engine::LogStream::MessageReceived.Remove(token);
}

}  // namespace
