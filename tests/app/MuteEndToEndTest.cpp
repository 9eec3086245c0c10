// The mute switch is not remembered across starts: a player who muted the game and starts it
// again hears it, once Initialized has been handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <variant>

#include "AppRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* c_MuteKey = "Vunel.BaseLib.Framework.Config.IsMute";

// The start screen's controls at 540 x 960 (window pixels, y from the top), pressed once the boot
// curtain has lifted (3.2 s).
constexpr const char* c_PressSoundSwitch = "4.0 down 215 760\n4.05 up 215 760\n";
constexpr const char* c_PressCredits = "4.0 down 325 760\n4.05 up 325 760\n";

std::optional<bool> StoredMute(const fs::path& data) {
    const auto value = AppRun::ReadConfig(data, c_MuteKey);
    const bool* muted = value ? std::get_if<bool>(&*value) : nullptr;
    return muted ? std::optional<bool>(*muted) : std::nullopt;
}

TEST(MuteEndToEnd, AMutedGameStartsAgainWithSound) {
    AppRun::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path mute = dir.Path() / "mute.txt";
    std::ofstream(mute) << c_PressSoundSwitch;
    ASSERT_EQ(AppRun::Fuserelay({"--headless", "--frames", "120", "--dt", "0.05", "--seed", "5", "--data-dir",
                                 data.string(), "--input", mute.string()}),
              0);
    ASSERT_EQ(StoredMute(data), std::optional(true)) << "the press did not mute the game";

    // The next start, in a window on the wall clock, with a sound device that writes what it
    // plays to a file as it plays it: the credits button clicks when pressed. The run is given
    // the time to play the click, then ended.
    const fs::path press = dir.Path() / "press.txt";
    std::ofstream(press) << c_PressCredits;
    const fs::path played = dir.Path() / "played.raw";
    AppRun::Child run({.Args = {"--seed", "5", "--data-dir", data.string(), "--input", press.string()},
                       .Env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "disk"},
                               {"SDL_DISKAUDIOFILE", played.string()}}});
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    run.Signal(SIGTERM);
    const AppRun::RunResult result = run.Wait(std::chrono::seconds(20));
    ASSERT_EQ(result.Status, 0) << result.Stderr;
    EXPECT_EQ(StoredMute(data), std::optional(false));
    std::ifstream in(played, std::ios::binary);
    const std::string samples((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(samples.empty()) << "the sound device wrote nothing";
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](char b) { return b != 0; }))
        << "the click was not heard: the game is still muted";
}

}  // namespace
