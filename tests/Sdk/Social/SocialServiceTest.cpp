/*
 * Checks the social service's sign-in, scores, achievement progress and data file. Calls only
 * queue their answers, so each test makes its calls, then drains the main thread and compares the
 * answers in call order. Engine::ResetProcessState stands for a restart: whatever is read after it
 * must have come from the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"
#include "Sdk/Social/SocialService.h"

namespace {

using Sdk::SocialService;
namespace fs = std::filesystem;

// The file lives in the test program's own data directory, emptied before each test and kept
// across a reset of the process state, as the next start would find it.
class SocialServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SocialService::SetAchievementDescriptions({{"first_win", "First win"}, {"relay_10", "Ten relays"}});
    }

    // Each report with its answer, once the frame loop has delivered it.
    std::vector<bool> m_Answers;
    // The callback writes into the fixture, so queued answers must be delivered while the test
    // object is alive.
    SocialService::ResultCallback Record() {
        return [this](bool success) { m_Answers.push_back(success); };
    }

    EngineTest::LogCapture m_Log;
};

TEST_F(SocialServiceTest, ReportsNeedASignedInUserAndAnswerOnTheFrameLoop) {
    // Reported before signing in, so it is answered with false and stores nothing, even though the
    // sign-in succeeds before the answers are delivered.
    SocialService::ReportScore(10, "best", Record());
    SocialService::Authenticate(Record());
    EXPECT_TRUE(m_Answers.empty());  // never inside the call
    Engine::MainThread::Drain();
    EXPECT_EQ(m_Answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(SocialService::GetBestScore("best"), std::nullopt);

    m_Answers.clear();
    SocialService::ReportScore(50, "best", Record());
    SocialService::ReportScore(20, "best", Record());
    SocialService::ReportScore(5, "", Record());
    SocialService::ReportProgress("relay_10", 40, Record());
    SocialService::ReportProgress("relay_10", 30, Record());
    SocialService::ReportProgress("first_win", 250, Record());
    SocialService::ReportProgress("undeclared", 100, Record());
    Engine::MainThread::Drain();
    // A score or progress below the stored one is still answered with true; only the empty board
    // name and the undeclared achievement are refused.
    EXPECT_EQ(m_Answers, (std::vector<bool>{true, true, false, true, true, true, false}));

    Engine::ResetProcessState();  // the next start: read back from the file
    // The sign-in does not survive a restart, but stored values can be read without one. The best
    // values were kept: 50 over 20 and 40 over 30, and the progress of 250 was cut to 100.
    EXPECT_FALSE(SocialService::IsAuthenticated());
    EXPECT_EQ(SocialService::GetBestScore("best"), 50);
    EXPECT_EQ(SocialService::GetProgress("relay_10"), 40.0);
    EXPECT_EQ(SocialService::GetProgress("first_win"), 100.0);
    EXPECT_EQ(SocialService::GetProgress("undeclared"), std::nullopt);
}

TEST_F(SocialServiceTest, RefusedSignInAndDescriptionsOnlyForASignedInUser) {
    std::vector<std::vector<std::string>> loads;
    auto load = [&] {
        SocialService::LoadAchievementDescriptions([&](std::vector<Sdk::AchievementDescription> all) {
            std::vector<std::string> ids;
            for (const auto& d : all) ids.push_back(d.Id);
            loads.push_back(ids);
        });
    };
    SocialService::SetAuthenticationSucceeds(false);
    SocialService::Authenticate(Record());
    // Nothing is drained until both rounds are queued, so this load must keep the outcome of the
    // refused sign-in: an empty list, not a missing answer.
    load();
    SocialService::SetAuthenticationSucceeds(true);
    SocialService::Authenticate(Record());
    load();
    Engine::MainThread::Drain();
    EXPECT_EQ(m_Answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(loads, (std::vector<std::vector<std::string>>{{}, {"first_win", "relay_10"}}));
}

TEST_F(SocialServiceTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const fs::path file = SocialService::GetDataFile();
    fs::create_directories(file.parent_path());
    // The braces are never closed, so the file cannot be parsed although a score of 7 is visible
    // in it.
    std::ofstream(file) << R"({"leaderboards": {"best": 7)";
    // The first read loads the file, which is what logs the error and sets the damaged copy aside.
    EXPECT_EQ(SocialService::GetBestScore("best"), std::nullopt);
    EXPECT_EQ(m_Log.CountOf(Engine::LogType::Error), 1u);
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));

    SocialService::Authenticate({});
    SocialService::ReportScore(3, "best", {});
    Engine::ResetProcessState();
    // The lower 3 is now the best, so the 7 was not salvaged. The score reached the file without a
    // drain, and saving it left the damaged copy in place.
    EXPECT_EQ(SocialService::GetBestScore("best"), 3);
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
}

}  // namespace
