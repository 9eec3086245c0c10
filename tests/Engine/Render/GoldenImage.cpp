/*
 * Compares a drawn texture with a stored PNG pixel by pixel, or stores it as the new PNG when the
 * environment asks for that. The checks run in order and the first to settle the matter returns:
 * update mode, a golden that does not load, a size mismatch, then the count of bad pixels. Failed
 * comparisons go through one lambda, which saves the evidence and builds the message. The pixel
 * loop relies on the size check before it, since one pair of coordinates reads both images.
 */
#include "Engine/Render/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Resources/AssetsPath.h"
#include "Support/SourceTree.h"

namespace GoldenImage {

namespace fs = std::filesystem;

namespace {

fs::path GoldenDirectory() { return TestSupport::SourceTree() / "tests" / "data" / "golden"; }

// The largest difference in any one channel, alpha included, not a sum: (10, 20, 30, 255) against
// (12, 15, 30, 255) gives 5.
int ChannelDistance(Engine::Color32 a, Engine::Color32 b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    int m = d(a.r, b.r);
    m = std::max(m, d(a.g, b.g));
    m = std::max(m, d(a.b, b.b));
    return std::max(m, d(a.a, b.a));
}

}  // namespace

::testing::AssertionResult Matches(const Engine::Texture& actual, std::string_view name, int tolerance,
                                   double maxBadFraction) {
    const fs::path golden = GoldenDirectory() / (std::string(name) + ".png");
    // Only the exact value "1" updates; anything else compares as usual. This comes before the
    // golden is loaded, so a new name can get its first image.
    if (const char* update = std::getenv("FUSERELAY_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        if (!actual.SavePng(golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "golden written";
    }
    const fs::path outDir = Engine::AssetsPath::GetExecutableDirectory() / "golden-failures";
    auto fail = [&](const std::string& why, const Engine::Texture* diff) {
        const fs::path actualFile = outDir / (std::string(name) + ".actual.png");
        fs::create_directories(actualFile.parent_path());  // names may hold a folder ("scene/play")
        actual.SavePng(actualFile);
        std::string written = actualFile.string();
        if (diff) {
            const fs::path diffFile = outDir / (std::string(name) + ".diff.png");
            diff->SavePng(diffFile);
            written += ", " + diffFile.string();
        }
        return ::testing::AssertionFailure() << name << ": " << why << " (wrote " << written << ")";
    };
    const auto expected = Engine::Texture::LoadPng(golden);
    if (!expected) return fail("no golden image " + golden.string(), nullptr);
    if (expected->GetWidth() != actual.GetWidth() || expected->GetHeight() != actual.GetHeight())
        return fail("size " + std::to_string(actual.GetWidth()) + "x" + std::to_string(actual.GetHeight()) +
                        ", golden " + std::to_string(expected->GetWidth()) + "x" + std::to_string(expected->GetHeight()),
                    nullptr);
    Engine::Texture diff(actual.GetWidth(), actual.GetHeight());
    long bad = 0;
    int worst = 0;
    for (int y = 0; y < actual.GetHeight(); ++y) {
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const Engine::Color32 a = actual.GetPixel(x, y);
            const int distance = ChannelDistance(a, expected->GetPixel(x, y));
            worst = std::max(worst, distance);
            if (distance > tolerance) {
                ++bad;
                diff.SetPixel(x, y, {255, 0, 0, 255});
            } else {
                // A quarter of the brightness, at full alpha, so the picture stays recognisable
                // and even its transparent parts show behind the red.
                diff.SetPixel(x, y, {static_cast<std::uint8_t>(a.r / 4), static_cast<std::uint8_t>(a.g / 4),
                                     static_cast<std::uint8_t>(a.b / 4), 255});
            }
        }
    }
    const double total = static_cast<double>(actual.GetWidth()) * actual.GetHeight();
    // The limit itself still passes: 128 x 128 pixels at 0.002 allow 32.768, so 32 bad pixels
    // succeed and 33 fail.
    if (static_cast<double>(bad) > maxBadFraction * total)
        return fail(std::to_string(bad) + " pixels differ by more than " + std::to_string(tolerance) +
                        " (worst " + std::to_string(worst) + ")",
                    &diff);
    return ::testing::AssertionSuccess();
}

}  // namespace GoldenImage
