// fuserelay's picture at screen shapes other than the designed 9:16: a taller screen keeps the
// whole view between black bars above and below (the letterbox of Initialized); a wider window
// shows the whole view, UI included, between black bars left and right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppRun.h"
#include "Engine/Render/Texture.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    const char* What;
    int Frame;
    bool Autoplay;
};

// The start screen after the boot curtain, and level 1 in play.
const Shot c_Shots[] = {{"start screen", 80, false}, {"play", 200, true}};

std::shared_ptr<Engine::Texture> Screenshot(const Shot& shot, int width, int height) {
    AppRun::TempDir dir;
    const fs::path png = dir.Path() / "shot.png";
    std::vector<std::string> args{"--headless", "--frames", std::to_string(shot.Frame), "--dt", "0.05", "--size",
                                  std::to_string(width) + "x" + std::to_string(height), "--seed", "5", "--data-dir",
                                  (dir.Path() / "data").string(), "--screenshot",
                                  png.string() + "@" + std::to_string(shot.Frame)};
    if (shot.Autoplay) args.push_back("--autoplay");
    if (AppRun::Fuserelay(args) != 0) return nullptr;
    return Engine::Texture::LoadPng(png);
}

bool Black(Engine::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// Rows (top first) and columns of an image that hold nothing but black.
bool RowIsBlack(const Engine::Texture& image, int row) {
    for (int x = 0; x < image.GetWidth(); ++x)
        if (!Black(image.TopDownData()[row * image.GetWidth() + x])) return false;
    return true;
}
bool ColumnIsBlack(const Engine::Texture& image, int column) {
    for (int y = 0; y < image.GetHeight(); ++y)
        if (!Black(image.TopDownData()[y * image.GetWidth() + column])) return false;
    return true;
}

// 1080 x 2340 at half size: the camera keeps the full width, and its viewport is the height the
// designed aspect allows, centred: bars of (1 - h) / 2 of the height above and below.
TEST(ScreenShape, ATallerScreenIsLetterboxedAboveAndBelow) {
    constexpr int c_Width = 540, c_Height = 1170;
    const double viewHeight = (static_cast<double>(c_Width) / c_Height) / 0.5625;
    const int bar = static_cast<int>(std::lround((1.0 - viewHeight) / 2.0 * c_Height));
    ASSERT_EQ(bar, 105);
    for (const Shot& shot : c_Shots) {
        SCOPED_TRACE(shot.What);
        const auto image = Screenshot(shot, c_Width, c_Height);
        ASSERT_TRUE(image);
        for (int row = 0; row < bar; ++row) ASSERT_TRUE(RowIsBlack(*image, row)) << "top bar, row " << row;
        // The bottom bar is black too, but for the banner: where a banner fits below the view, it
        // shows there, against the screen's bottom edge.
        int bannerTop = c_Height;
        while (bannerTop > c_Height - bar && !RowIsBlack(*image, bannerTop - 1)) --bannerTop;
        for (int row = c_Height - bar; row < bannerTop; ++row)
            ASSERT_TRUE(RowIsBlack(*image, row)) << "bottom bar, row " << row;
        EXPECT_GT(bannerTop, c_Height - bar) << "nothing of the bottom bar is black";
        // The view's first and last rows are the world's (its background is not black).
        EXPECT_FALSE(RowIsBlack(*image, bar));
        EXPECT_FALSE(RowIsBlack(*image, c_Height - 1 - bar));
    }
}

// A 900 x 600 window shows exactly what a 9:16 screen of its height shows (338 x 600, the width
// rounded up), centred between black bars: nothing of the view, its header and buttons
// included, is cut off.
TEST(ScreenShape, AWiderWindowShowsTheWholeViewBetweenBarsAtItsSides) {
    constexpr int c_Width = 900, c_Height = 600, c_View = 338;
    constexpr int c_Bar = (c_Width - c_View) / 2;
    for (const Shot& shot : c_Shots) {
        SCOPED_TRACE(shot.What);
        const auto wide = Screenshot(shot, c_Width, c_Height);
        const auto designed = Screenshot(shot, c_View, c_Height);
        ASSERT_TRUE(wide && designed);
        ASSERT_EQ(wide->GetWidth(), c_Width);
        for (int x = 0; x < c_Bar; ++x) ASSERT_TRUE(ColumnIsBlack(*wide, x)) << "left bar, column " << x;
        for (int x = c_Bar + c_View; x < c_Width; ++x) ASSERT_TRUE(ColumnIsBlack(*wide, x)) << "right bar, column " << x;
        // The same picture, but for the odd pixel on an edge that the rasteriser rounds the
        // other way once it is moved by the bar's width.
        int differing = 0;
        for (int y = 0; y < c_Height; ++y)
            for (int x = 0; x < c_View; ++x) {
                const Engine::Color32 a = wide->TopDownData()[y * c_Width + c_Bar + x];
                const Engine::Color32 b = designed->TopDownData()[y * c_View + x];
                differing += std::abs(a.r - b.r) > 6 || std::abs(a.g - b.g) > 6 || std::abs(a.b - b.b) > 6;
            }
        EXPECT_LE(differing, c_View * c_Height / 1000) << "the view between the bars is not the 9:16 screen's picture";
    }
}

}  // namespace
