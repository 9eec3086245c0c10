/*
 * Runs the remote config clients against a local test server and cache file, and checks which
 * values the settings hold when completion is raised. A test first prepares the cache or the
 * server's answer, then asks for a client, since getting the client is what starts its fetch.
 * Settings and handlers are handed over next, and values arrive only while the test pumps. Extra
 * pumping after the expected result gives a surplus completion time to show itself. The last test
 * follows the same update through the older settings client.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/RemoteSettingsClient.h"
#include "Sdk/RemoteConfig/RemoteConfigTestSupport.h"

using namespace Vunel::BaseLib::Framework;
using RemoteConfigTest::Document;
using Sdk::RemoteConfigService;
using TestSupport::PumpFor;
using TestSupport::PumpUntil;

namespace {

// Kept at file scope because the handler is a plain function with no object to carry a count. It
// outlives a test, so it is set to zero before use.
int s_StagingCompletions = 0;
void CountStagingCompletion() { ++s_StagingCompletions; }

class RemoteConfigClientTest : public RemoteConfigTest::Fixture {
protected:
    // Without an environment id, repeated calls return the same client until the services are
    // reset, so tests call this again instead of storing a pointer.
    static RemoteConfigClient& Shared() { return RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr); }

    // The settings of the key table this test uses, with their defaults.
    RemoteSettingPtr<float> m_Interval = MakeRemoteSetting<float>("AdsInterstitialInterval", 30);
    RemoteSettingPtr<int> m_Limit = MakeRemoteSetting<int>("OpeationGuideLimit", 2);
    // With no default, a missing key reads as nullopt, which stays distinct from an empty text.
    RemoteSettingPtr<std::string> m_BundleId = MakeRemoteSetting<std::string>("PromotionBundleID", std::nullopt);

    // Copies both values at the moment of each callback, so Seen shows what a handler could read
    // at that time and in which order the updates came.
    struct Recorder {
        RemoteConfigClientTest* Test;
        std::vector<std::pair<float, int>> Seen;
        void OnCompleted() { Seen.emplace_back(Test->m_Interval->GetRemote(), Test->m_Limit->GetRemote()); }
    };
    Recorder m_Recorder{this, {}};

    // Settings go in before the handler: on a client that has already completed, the handler runs
    // during registration and must find them filled. Each call takes a vector of one value type,
    // hence three calls.
    void ReceiveAll(RemoteConfigClient& client) {
        client.Receive(std::vector{m_Interval});
        client.Receive(std::vector{m_Limit, RemoteSettingPtr<int>{}});  // a null entry is skipped
        client.Receive(std::vector{m_BundleId});
        client.RegisterCompletedEvent(&m_Recorder, &Recorder::OnCompleted);
    }

    // Succeeds only if exactly count completions were seen in total, not since the last call. The
    // wait ends at count or more, then 30 ms of pumping lets an unwanted extra one arrive and fail
    // the comparison.
    bool WaitForCompletions(std::size_t count) {
        const bool reached = PumpUntil([&] { return m_Recorder.Seen.size() >= count; });
        PumpFor(std::chrono::milliseconds(30));
        return reached && m_Recorder.Seen.size() == count;
    }
};

TEST_F(RemoteConfigClientTest, WithoutUrlCompletesWithEveryDefault) {
    auto& client = Shared();
    ReceiveAll(client);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(m_Recorder.Seen[0], std::make_pair(30.0f, 2));
    EXPECT_EQ(m_BundleId->GetRemote(), std::nullopt);
    EXPECT_TRUE(client.IsFetchCompleted());
    EXPECT_EQ(RemoteConfigClient::GetDefaultEnvironmentId(), RemoteConfigService::c_BuiltInEnvironmentId);
}

TEST_F(RemoteConfigClientTest, CachedValuesFirstThenServerValuesAndAMissingKeyGoesBackToItsDefault) {
    WriteCache(Document(R"("AdsInterstitialInterval": 45, "OpeationGuideLimit": 3, "PromotionBundleID": "com.a.b")"));
    Serve(200, Document(R"("OpeationGuideLimit": 4)"));

    auto& client = Shared();
    EXPECT_EQ(&Shared(), &client);
    EXPECT_EQ(&RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr), &client);
    ReceiveAll(client);
    EXPECT_EQ(m_Interval->GetRemote(), 30.0f);  // nothing before the first completion
    ASSERT_TRUE(WaitForCompletions(2));
    // The cache gives {45, 3}. The server's answer has only the limit, so the interval returns to
    // its default 30 instead of keeping the cached 45, giving {30, 4}.
    EXPECT_EQ(m_Recorder.Seen, (std::vector<std::pair<float, int>>{{45.0f, 3}, {30.0f, 4}}));
    EXPECT_EQ(m_BundleId->GetRemote(), std::nullopt);
    EXPECT_EQ(RemoteConfigService::GetFetchCount(), 1);
    EXPECT_EQ(m_Server.RequestCount(), 1);
    EXPECT_EQ(RemoteConfigClient::GetRemoteConfigClients().size(), 1u);
    EXPECT_EQ(client.GetEnvironmentId(), "production");
    // Still the same client after it adopted the default environment's id.
    EXPECT_EQ(&Shared(), &client);

    // After completion: a new setting is filled at once, a callback runs at once each time it is
    // registered but is kept once.
    auto late = MakeRemoteSetting<int>("OpeationGuideLimit", 2);
    client.Receive(std::vector{late});
    EXPECT_EQ(late->GetRemote(), 4);
    const std::size_t handlers = client.GetCompletedHandlerCount();
    client.RegisterCompletedEvent(&m_Recorder, &Recorder::OnCompleted);
    client.RegisterCompletedEvent(&m_Recorder, &Recorder::OnCompleted);
    // Two completions from cache and server, plus one immediate call for each of the two
    // registrations.
    EXPECT_EQ(m_Recorder.Seen.size(), 4u);
    EXPECT_EQ(client.GetCompletedHandlerCount(), handlers);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(RemoteConfigClientTest, MalformedOrOversizedAnswerKeepsTheDefaultsAndLogsOnce) {
    // The first body breaks off inside an object. In the second the padding alone equals the size
    // limit, so the surrounding text takes it over.
    const std::pair<const char*, std::string> answers[] = {
        {"malformed", R"({"defaultEnvironment": "production", "environments": {"production": {"OpeationGuideLimit": 4,)"},
        {"oversized", Document(R"("OpeationGuideLimit": 4, "pad": ")" +
                               std::string(RemoteConfigService::c_MaxDocumentBytes, ' ') + "\"")},
    };
    for (const auto& [name, body] : answers) {
        SCOPED_TRACE(name);
        // Each round needs a new client and fetch, and empty records, or the counts of one below
        // would include the previous round.
        ResetServices();
        m_Log.clear();
        m_Recorder.Seen.clear();
        Serve(200, body);
        ReceiveAll(Shared());
        ASSERT_TRUE(WaitForCompletions(1));
        EXPECT_EQ(m_Recorder.Seen[0], std::make_pair(30.0f, 2));
        ASSERT_EQ(m_Log.size(), 1u);
        EXPECT_EQ(m_Log[0].Type, Engine::LogType::Error);
        // A rejected answer must not reach the cache, where a later start would read it.
        EXPECT_FALSE(std::filesystem::exists(RemoteConfigService::GetCacheFile()));
    }
}

TEST_F(RemoteConfigClientTest, EachClientFollowsOnlyItsOwnEnvironment) {
    Serve(200, Document(R"("OpeationGuideLimit": 4)", R"("development": {"OpeationGuideLimit": 9})"));
    auto& shared = Shared();
    ReceiveAll(shared);
    ASSERT_TRUE(WaitForCompletions(1));

    // A second environment's client: the shared client ignores those completions (and keeps 4);
    // the development client fills its own settings from the development values.
    auto& development = RemoteConfigClient::GetRemoteConfigClient("development", nullptr, nullptr);
    EXPECT_NE(&development, &shared);
    auto limit = MakeRemoteSetting<int>("OpeationGuideLimit", 2);
    development.Receive(std::vector{limit});
    // The recorder is not registered with this client, so its own completed state is polled.
    ASSERT_TRUE(PumpUntil([&] { return development.IsFetchCompleted(); }));
    PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(limit->GetRemote(), 9);
    EXPECT_EQ(m_Limit->GetRemote(), 4);
    EXPECT_EQ(m_Recorder.Seen.size(), 1u);
    EXPECT_EQ(&Shared(), &shared);

    // An environment the document lacks: no configuration, so no completion ever.
    auto& staging = RemoteConfigClient::GetRemoteConfigClient("staging", nullptr, nullptr);
    s_StagingCompletions = 0;
    staging.RegisterCompletedEvent(&CountStagingCompletion);
    // One fetch and one request for each of the three environments. The pumping that follows gives
    // a wrong completion time to appear.
    PumpUntil([&] { return RemoteConfigService::GetFetchCount() == 3 && m_Server.RequestCount() == 3; });
    PumpFor(std::chrono::milliseconds(80));
    EXPECT_EQ(s_StagingCompletions, 0);
    EXPECT_FALSE(staging.IsFetchCompleted());
}

TEST_F(RemoteConfigClientTest, OlderClientRefillsOnUpdatesAndRaisesCompletedWhenSettingsChanged) {
    const std::vector<RemoteSettingPtr<int>> ints{MakeRemoteSetting<int>("OpeationGuideLimit", 2)};
    int actions = 0;
    // Starts true so that the check for false below passes only if the action really ran and read
    // the flag.
    bool successSeenByAction = true;
    RemoteSettingsClient::RegisterRemote(nullptr, &ints);                                   // never connected
    // The cast gives the null pointer a vector type, from which the setting type can be deduced.
    RemoteSettingsClient::RegisterRemote([&] { ++actions; }, static_cast<decltype(&ints)>(nullptr));  // no array
    EXPECT_TRUE(RemoteSettingsClient::GetRegisteredClients().empty());
    RemoteSettingsClient::RegisterRemote([&] {
        ++actions;
        successSeenByAction = RemoteSettingsClient::GetRegisteredClients()[0]->GetServerResponeSuccess();
    }, &ints);
    ASSERT_EQ(RemoteSettingsClient::GetRegisteredClients().size(), 1u);

    Serve(200, Document(R"("OpeationGuideLimit": 5)"));
    // Called only to start the fetch; its update also reaches the older client registered above.
    Shared();
    ASSERT_TRUE(PumpUntil([&] { return actions == 1; }));
    PumpFor(std::chrono::milliseconds(30));
    const auto& client = *RemoteSettingsClient::GetRegisteredClients()[0];
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ints[0]->GetRemote(), 5);
    EXPECT_FALSE(successSeenByAction);  // the response code is stored after the raise
    EXPECT_TRUE(client.GetServerResponeSuccess());
    EXPECT_TRUE(client.GetWasUpdatedFromServer());
    EXPECT_TRUE(client.GetSettingsChanged());
}

}  // namespace
