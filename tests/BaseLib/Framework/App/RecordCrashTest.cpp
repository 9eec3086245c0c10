// A save killed at any moment leaves a complete file: a child process writes Config.dat in a
// loop through the save's write path while the parent kills it with SIGKILL at random moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "Engine/Core/ThreadPool.h"
#include "RecordTestSupport.h"

using namespace Vunel::BaseLib::Framework;
using namespace RecordTest;

namespace {

// Every value depends on the generation, so a file mixing two writes would show.
std::vector<std::pair<std::string, NrbfTest::ConfigEntry>> Generation(int32_t g) {
    return {{"Level", g},
            {"Vunel.BaseLib.Framework.Config.IsMute", g % 2 == 1},
            {"IsGDPRGDPRApplicable", g % 3 == 0},
            {"GDPRConsent", g % 5 == 0},
            {"GDPRIsBelowConsentAge", g % 7 == 0},
            {"UnpackByUpgradeCount", g * 2},
            {"UnpackByRewardCount", g * 3},
            {"cn.Vunel.PromotingApp.ClickBundleId", "com.example.gen" + std::to_string(g)}};
}

std::vector<std::pair<std::string, ConfigValue>> Expected(int32_t g) {
    std::vector<std::pair<std::string, ConfigValue>> out;
    for (const auto& [key, entry] : Generation(g))
        out.emplace_back(key, std::visit([](const auto& v) { return ConfigValue(v); }, entry));
    return out;
}

using RecordCrash = RecordFixture;

TEST_F(RecordCrash, KilledSavesLeaveTheOldOrTheNewFile) {
    const std::string path = RecordPath("Config.dat").string();
    ASSERT_TRUE(SerializeHelper::SerializeGraph(NrbfTest::BuildConfig(Generation(0), "AppAssembly"), path));
    // No other thread may hold a lock the child needs.
    SerializeHelper::WaitForPendingSaves();
    Engine::ThreadPool::WaitIdle();

    std::mt19937 random(20240310);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int32_t last = 0;
    int interruptedWrites = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the calling thread exists here: write synchronously, as a save's worker does.
            for (int32_t g = last + 1;; ++g) SerializeHelper::SerializeGraph(NrbfTest::BuildConfig(Generation(g), "AppAssembly"), path);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (std::filesystem::exists(path + ".tmp")) ++interruptedWrites;

        Restart();
        const auto entries = ConfigData::GetSingleton().GetEntries();
        ASSERT_TRUE(Log.Take().empty()) << "kill " << kill;
        ASSERT_EQ(entries.size(), 8u) << "kill " << kill;
        const int32_t* g = std::get_if<int32_t>(&entries[0].second);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(entries, Expected(*g)) << "kill " << kill;
        ASSERT_GE(*g, last) << "a file never goes back to an older write";
        last = *g;
    }
    EXPECT_GT(last, 0);
    std::cout << "200 kills, " << last << " writes completed, " << interruptedWrites
              << " kills left a temporary file behind\n";
}

}  // namespace
