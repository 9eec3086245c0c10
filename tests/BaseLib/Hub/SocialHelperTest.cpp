/*
 * Drives SocialHelper against the SDK's social service and watches two things: which callbacks are
 * answered and what the service has stored. Requests finish on the main thread, so the tests drain
 * it before looking at results. Signing in comes first, because reports made before it change
 * nothing. An unanswered callback is an expected outcome here, seen as an empty answer list.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BaseLib/Hub/SocialHelper.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Reachability.h"

namespace {

using Vunel::BaseLib::Framework::SocialHelper;
using Sdk::SocialService;
namespace fs = std::filesystem;

// The social file lives in the test program's own data directory, emptied before each test.
class SocialHelperTest : public ::testing::Test {
protected:
    // Gives the tests a network and one known achievement, the two things a sign-in and a report
    // depend on below.
    void SetUp() override {
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SocialService::SetAchievementDescriptions({{"first_win", "First win"}});
    }

    // The callback keeps a pointer to the fixture, so it must not be called after the test has
    // ended.
    SocialHelper::Callback Record() {
        return [this](bool success) { m_Answers.push_back(success); };
    }

    std::vector<bool> m_Answers;
    EngineTest::LogCapture m_Log;
};

TEST_F(SocialHelperTest, AchievementsNeedTheDescriptionsOfASignInAndClampProgress) {
    SocialHelper::ReportAchievement("first_win", 150, Record());  // before any sign-in
    SocialHelper::ReportLeaderboard("best", 10, Record());        // signed out
    Engine::MainThread::Drain();
    EXPECT_TRUE(m_Answers.empty());
    EXPECT_EQ(SocialService::GetProgress("first_win"), std::nullopt);

    SocialHelper::SignIn();
    // Two drains are needed because the descriptions are requested once authentication has
    // finished, which puts their loading in a later round.
    Engine::MainThread::Drain();  // authenticated
    Engine::MainThread::Drain();  // descriptions loaded
    ASSERT_TRUE(SocialHelper::GetAchievementDescriptions());
    SocialHelper::ReportAchievement("first_win", 150, Record());
    SocialHelper::ReportAchievement("unknown", 50, Record());
    SocialHelper::ReportAchievement("", Record());
    SocialHelper::ReportLeaderboard("best", 10, nullptr);
    SocialHelper::ReportLeaderboard("", 10, Record());
    Engine::MainThread::Drain();
    // Five reports give one answer. The unknown achievement, the empty achievement id and the
    // empty leaderboard id are dropped without a call, and the valid score has no callback but is
    // still stored as 10.
    EXPECT_EQ(m_Answers, std::vector<bool>{true});
    // The reported 150 is clamped to 100 before it is stored.
    EXPECT_EQ(SocialService::GetProgress("first_win"), 100.0);
    EXPECT_EQ(SocialService::GetBestScore("best"), 10);
}

TEST_F(SocialHelperTest, SignInGuards) {
    Engine::Reachability::SetOverride(Engine::NetworkReachability::NotReachable);
    SocialHelper::SignIn(Record());
    Engine::MainThread::Drain();
    EXPECT_TRUE(m_Answers.empty());
    EXPECT_FALSE(SocialService::IsAuthenticated());

    Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    SocialService::SetHasLocalUser(false);
    SocialHelper::SignIn(Record());
    Engine::MainThread::Drain();
    // The network is back, so the silence now comes from the missing local user.
    EXPECT_TRUE(m_Answers.empty());

    SocialService::SetHasLocalUser(true);
    SocialHelper::SignIn(Record());
    Engine::MainThread::Drain();
    SocialHelper::SignIn(Record());  // already signed in: answered at once
    // The second answer is already present although no drain followed the second sign-in.
    EXPECT_EQ(m_Answers, (std::vector<bool>{true, true}));

    // No callback: the leaderboard opens, then the descriptions load.
    SocialHelper::SignIn(nullptr);
    Engine::MainThread::Drain();
    EXPECT_EQ(SocialService::GetScreensShown(), 1);
    ASSERT_TRUE(SocialHelper::GetAchievementDescriptions());
    EXPECT_EQ(SocialHelper::GetAchievementDescriptions()->size(), 1u);
}

}  // namespace
