// Whole-scene screenshots of fuserelay (headless, fixed step and seed, 270 x 480) against
// tests/data/golden/scene/<name>.png. Regenerate them all with
//   FUSERELAY_UPDATE_GOLDEN=1 ctest --preset default -R app.SceneGolden
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppRun.h"
#include "Engine/Render/GoldenImage.h"
#include "Engine/Render/Texture.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    const char* Name;
    int Frame;           // the screenshot is taken at the end of this frame (0.05 s each)
    bool Autoplay;
    int StoredLevel;     // 0: a fresh data directory
    const char* Script;  // --input lines (window pixels, y from the top), or null
};

// The start button of the 270 x 480 view is at (135, 270); the boot curtain lifts by itself at
// 3.2 s.
constexpr const char* c_TapStart = "3.5 down 135 270\n3.55 up 135 270\n";

const Shot c_Shots[] = {
    {"start", 80, false, 0, nullptr},        // the start screen after the boot curtain
    {"ready", 52, true, 0, nullptr},         // level 1's ready banner
    {"play", 760, true, 0, nullptr},         // level 3 in play
    {"lost", 0, true, 41, nullptr},          // frame found from the state log (see below)
    {"end_of_level", 275, true, 0, nullptr},  // level 1's end screen after the unpack
    {"tap_hint", 240, false, 0, c_TapStart},  // level 1's first hint, the game paused under it
};

// The lost screen comes when the fire of the endless level has burnt out; shot 0.3 s after it.
int LostFrame() {
    AppRun::TempDir dir;
    AppRun::WriteConfigInt(dir.Path() / "data", "Level", 41);
    AppRun::Fuserelay({"--headless", "--autoplay", "--frames", "2000", "--dt", "0.05", "--size", "270x480", "--seed",
                       "5", "--data-dir", (dir.Path() / "data").string(), "--state-log",
                       (dir.Path() / "states.jsonl").string()});
    for (const AppRun::StateLine& line : AppRun::ReadStateLog(dir.Path() / "states.jsonl"))
        if (line.State == "Lost") return static_cast<int>(line.Frame) + 6;
    return 0;
}

TEST(SceneGolden, MatchesTheGoldenScreenshots) {
    for (const Shot& shot : c_Shots) {
        SCOPED_TRACE(shot.Name);
        const int frame = shot.Frame ? shot.Frame : LostFrame();
        ASSERT_GT(frame, 0) << "the lost screen never came";
        AppRun::TempDir dir;
        const fs::path data = dir.Path() / "data";
        if (shot.StoredLevel) AppRun::WriteConfigInt(data, "Level", shot.StoredLevel);
        const fs::path png = dir.Path() / "shot.png";
        std::vector<std::string> args{"--headless", "--frames", std::to_string(frame), "--dt", "0.05", "--size",
                                      "270x480", "--seed", "5", "--data-dir", data.string(), "--screenshot",
                                      png.string() + "@" + std::to_string(frame)};
        if (shot.Autoplay) args.push_back("--autoplay");
        if (shot.Script) {
            const fs::path script = dir.Path() / "input.txt";
            std::ofstream(script) << shot.Script;
            args.insert(args.end(), {"--input", script.string()});
        }
        ASSERT_EQ(AppRun::Fuserelay(args), 0);
        const auto image = Engine::Texture::LoadPng(png);
        ASSERT_TRUE(image);
        EXPECT_TRUE(GoldenImage::Matches(*image, std::string("scene/") + shot.Name));
    }
}

}  // namespace
