// Every way out of fuserelay is one quit: SIGTERM, SIGINT and the last of --frames (and the
// window's close button, which the window system turns into the same request) run the quit
// hooks, save the records, write the error reports still pending and exit with 0.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "AppRun.h"

namespace {

namespace fs = std::filesystem;

// A damaged Config.dat is reported once to the error log, which sends its reports only three at a
// time or when the app is paused: a run that ends before either holds exactly one pending.
void DamageConfig(const fs::path& data) {
    const fs::path config = AppRun::ConfigFile(data);
    fs::create_directories(config.parent_path());
    std::ofstream(config, std::ios::binary) << std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff damaged", 17);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Args(const fs::path& dir, int frames) {
    return {"--headless", "--autoplay", "--frames", std::to_string(frames), "--dt", "0.05", "--size", "36x64",
            "--seed", "5", "--data-dir", (dir / "data").string(), "--state-log", (dir / "states.jsonl").string()};
}

// What a run that quit properly leaves: the quit hooks' Exit state last, the score record the
// quit hook saves (nothing else writes it in a run of won levels), and the error report.
void ExpectQuitProperly(const fs::path& dir) {
    const std::vector<AppRun::StateLine> log = AppRun::ReadStateLog(dir / "states.jsonl");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().State, "Exit");
    EXPECT_TRUE(AppRun::ReadsAsRecord(dir / "data", "Score.dat"));
    const std::string events = Read(dir / "data" / "analytics.jsonl");
    EXPECT_NE(events.find(R"("type":"error")"), std::string::npos) << "the pending error report was lost";
    EXPECT_NE(events.find("Config.dat"), std::string::npos) << events;
}

TEST(QuitEndToEnd, ASignalQuitsThroughTheQuitHooksAndSavesTheRecords) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        AppRun::TempDir dir;
        DamageConfig(dir.Path() / "data");
        // Far more frames than it will run: only the signal ends it.
        AppRun::Child run({.Args = Args(dir.Path(), 10'000'000)});
        // Once a level is under way.
        bool playing = false;
        for (int i = 0; i < 1500 && !playing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (const AppRun::StateLine& line : AppRun::ReadStateLog(dir.Path() / "states.jsonl"))
                playing = playing || line.State == "Playing";
        }
        ASSERT_TRUE(playing) << "the run never started a level";
        run.Signal(signal);
        const AppRun::RunResult result = run.Wait(std::chrono::seconds(30));
        EXPECT_EQ(result.Status, 0) << "the run ignored the signal or did not exit cleanly\n" << result.Stderr;
        ExpectQuitProperly(dir.Path());
    }
}

TEST(QuitEndToEnd, TheLastFrameQuitsTheSameWay) {
    AppRun::TempDir dir;
    DamageConfig(dir.Path() / "data");
    ASSERT_EQ(AppRun::Fuserelay(Args(dir.Path(), 300)), 0);
    ExpectQuitProperly(dir.Path());
}

}  // namespace
