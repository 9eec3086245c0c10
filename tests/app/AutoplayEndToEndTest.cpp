// fuserelay --headless --autoplay from the outside: the states it walks through, with their
// timings, and the records it leaves in the data directory.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppRun.h"
#include "Engine/Platform/Reachability.h"

namespace {

namespace fs = std::filesystem;
using AppRun::StateLine;

constexpr double c_Dt = 0.05;
constexpr double c_Settle = 0.5;  // Autoplay::c_SettleSeconds: a screen is looked at first

std::vector<std::string> AutoplayArgs(const fs::path& dir, int frames) {
    return {"--headless", "--autoplay", "--frames", std::to_string(frames), "--dt", "0.05", "--size", "36x64",
            "--seed", "5", "--data-dir", (dir / "data").string(), "--state-log", (dir / "states.jsonl").string()};
}

std::vector<std::string> Names(const std::vector<StateLine>& lines) {
    std::vector<std::string> names;
    for (const StateLine& line : lines) names.push_back(line.State);
    return names;
}

int IntConfig(const fs::path& dataDir, const std::string& key) {
    const auto value = AppRun::ReadConfig(dataDir, key);
    const int32_t* number = value ? std::get_if<int32_t>(&*value) : nullptr;
    return number ? *number : -1;
}

// From a fresh data directory: the start button, three won levels each closed by the start
// button of the end screen, and the progress stored.
TEST(AutoplayEndToEnd, PlaysThreeLevelsFromAFreshDataDirectory) {
    AppRun::TempDir dir;
    ASSERT_EQ(AppRun::Fuserelay(AutoplayArgs(dir.Path(), 1200)), 0);
    const std::vector<StateLine> log = AppRun::ReadStateLog(dir.Path() / "states.jsonl");
    ASSERT_GE(log.size(), 2u + 3 * 6 + 2);
    const std::vector<StateLine> head(log.begin(), log.begin() + 2 + 3 * 6 + 2);
    const std::vector<std::string> level{"Restart", "Ready", "Playing", "Win", "Won", "Upgrade"};
    std::vector<std::string> expected{"Startup", "Initialized"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), level.begin(), level.end());
    expected.insert(expected.end(), {"Restart", "Ready"});
    ASSERT_EQ(Names(head), expected);
    EXPECT_EQ(log.back().State, "Exit");

    // The first press lifts the boot curtain, the second (a settle later) starts.
    EXPECT_GE(head[2].Time, 2 * c_Settle);
    EXPECT_LE(head[2].Time, 3.2 + 2 * c_Settle + c_Dt);
    const double countdown = head[4].Time - head[3].Time;
    EXPECT_GT(countdown, 1.0);
    for (int i = 0; i < 4; ++i) {
        const StateLine* l = &head[2 + 6 * i];
        EXPECT_EQ(l[1].Level, i + 1);
        EXPECT_EQ(l[1].Aim, i + 1);
        EXPECT_DOUBLE_EQ(l[0].Time, l[1].Time);  // Restart moves on to Ready in the same frame
        if (i == 3) break;
        EXPECT_NEAR(l[2].Time - l[1].Time, countdown, c_Dt + 1e-6) << "level " << i + 1;
        // Ready came from a press of the start button: 1.5 s, 0.8 s and the 3 s countdown, in
        // full, each begun on a frame.
        EXPECT_GE(l[2].Time - l[1].Time, 5.3 - 1e-4) << "level " << i + 1;
        EXPECT_LE(l[2].Time - l[1].Time, 5.3 + 3 * c_Dt + 1e-4) << "level " << i + 1;
        EXPECT_GT(l[3].Time, l[2].Time);
        EXPECT_GT(l[4].Time, l[3].Time);
        EXPECT_LE(l[5].Frame - l[4].Frame, 1);  // Won hands over to Upgrade at once
        // The end screen's start button comes up after the unpack and is looked at first.
        EXPECT_GE(l[6].Time - l[5].Time, c_Settle);
        EXPECT_LE(l[6].Time - l[5].Time, 10.0);
    }
    for (std::size_t i = 1; i < log.size(); ++i) EXPECT_GE(log[i].Time, log[i - 1].Time);

    EXPECT_EQ(IntConfig(dir.Path() / "data", "Level"), 4);
    EXPECT_EQ(IntConfig(dir.Path() / "data", "UnpackByUpgradeCount"), 4);
}

// Above the last level the aim cannot be reached: autoplay relays c_EndlessLevelPresses times,
// the fire burns out, and from the lost screen the same level comes back (continued, or given
// up and restored), again and again.
TEST(AutoplayEndToEnd, EndlessLevelIsLostAndComesBack) {
    AppRun::TempDir dir;
    AppRun::WriteConfigInt(dir.Path() / "data", "Level", 41);
    ASSERT_EQ(AppRun::Fuserelay(AutoplayArgs(dir.Path(), 3000)), 0);
    const std::vector<StateLine> log = AppRun::ReadStateLog(dir.Path() / "states.jsonl");
    int losses = 0, overs = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].State == "Ready") {
            EXPECT_EQ(log[i].Level, 41);
            EXPECT_EQ(log[i].Aim, INT_MAX);
        }
        if (log[i].State != "Lost") continue;
        ++losses;
        // Lost, [Over,] Restore, Ready
        std::size_t next = i + 1;
        if (next < log.size() && log[next].State == "Over") ++next;
        if (next + 1 >= log.size()) break;  // the run ended on the lost screen
        if (next == i + 2) {
            // Over came from a press on the lost screen; half a second later, Restore.
            ++overs;
            EXPECT_GE(log[next].Time - log[i + 1].Time, 0.5 - 1e-4) << "at frame " << log[i + 1].Frame;
            EXPECT_LE(log[next].Time - log[i + 1].Time, 0.5 + c_Dt + 1e-4) << "at frame " << log[i + 1].Frame;
        }
        EXPECT_EQ(log[next].State, "Restore") << "after the loss at frame " << log[i].Frame;
        EXPECT_EQ(log[next + 1].State, "Ready");
    }
    EXPECT_GE(losses, 2);
    EXPECT_GE(overs, 1);
}

// With the lost screen's continue offers in the scene: a loss on a fresh run (no free continue)
// offers the rewarded ad, autoplay watches it to the end, and the level continues at once
// (Lost -> Restore, no Over). Ads load only on a reachable network.
TEST(AutoplayEndToEnd, LostLevelIsContinuedThroughTheContinueButton) {
    if (Engine::Reachability::Get() == Engine::NetworkReachability::NotReachable)
        GTEST_SKIP() << "no network interface is up: the stand-in ads do not load";
    AppRun::TempDir dir;
    AppRun::WriteConfigInt(dir.Path() / "data", "Level", 41);
    ASSERT_EQ(AppRun::Fuserelay(AutoplayArgs(dir.Path(), 3000)), 0);
    const std::vector<StateLine> log = AppRun::ReadStateLog(dir.Path() / "states.jsonl");
    bool continued = false;
    for (std::size_t i = 0; i + 2 < log.size() && !continued; ++i)
        continued = log[i].State == "Lost" && log[i + 1].State == "Restore" && log[i + 2].State == "Ready";
    EXPECT_TRUE(continued);
}

// A damaged Config.dat: the game starts as a fresh one (level 1) and stores its progress again;
// the damaged file is kept beside it.
TEST(AutoplayEndToEnd, DamagedConfigStartsAFreshGame) {
    AppRun::TempDir dir;
    const fs::path config = AppRun::ConfigFile(dir.Path() / "data");
    fs::create_directories(config.parent_path());
    const std::string damaged("\x00\x01\x00\x00\x00\xff\xff\xff\xff damaged", 17);
    { std::ofstream(config, std::ios::binary) << damaged; }
    ASSERT_EQ(AppRun::Fuserelay(AutoplayArgs(dir.Path(), 300)), 0);
    const std::vector<StateLine> log = AppRun::ReadStateLog(dir.Path() / "states.jsonl");
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[3].State, "Ready");
    EXPECT_EQ(log[3].Level, 1);
    EXPECT_EQ(IntConfig(dir.Path() / "data", "Level"), 2);  // level 1 won
    std::ifstream kept(config.string() + ".damaged", std::ios::binary);
    const std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptBytes, damaged);
}

}  // namespace
