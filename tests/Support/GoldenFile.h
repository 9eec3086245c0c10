#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Render/Texture.h"

namespace TestSupport {

// Compares a drawn picture with the PNG at `golden`: same size, and at most `maxBad` pixels with a
// channel off by more than `tolerance`. FUSERELAY_UPDATE_GOLDEN=1 writes the golden instead. On a
// mismatch the actual picture is kept in the temporary folder for review.
inline ::testing::AssertionResult MatchesGoldenFile(const Engine::Texture& actual, const std::filesystem::path& golden,
                                                    int tolerance, long maxBad) {
    if (const char* update = std::getenv("FUSERELAY_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        return actual.SavePng(golden) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "cannot write";
    }
    const auto expected = Engine::Texture::LoadPng(golden);
    if (!expected) return ::testing::AssertionFailure() << "no golden " << golden;
    if (expected->GetWidth() != actual.GetWidth() || expected->GetHeight() != actual.GetHeight())
        return ::testing::AssertionFailure() << "size differs from " << golden;
    long bad = 0;
    for (int y = 0; y < actual.GetHeight(); ++y)
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const Engine::Color32 a = actual.GetPixel(x, y);
            const Engine::Color32 e = expected->GetPixel(x, y);
            auto off = [&](int p, int q) { return (p > q ? p - q : q - p) > tolerance; };
            if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a)) ++bad;
        }
    if (bad > maxBad) {
        const auto out = std::filesystem::temp_directory_path() / (golden.stem().string() + ".actual.png");
        actual.SavePng(out);
        return ::testing::AssertionFailure() << bad << " pixels differ from " << golden << " (actual in " << out << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace TestSupport
