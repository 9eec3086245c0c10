#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Render/Texture.h"
#include "Support/GoldenFile.h"
#include "Support/SourceTree.h"

namespace PresentationTest {

// Compares a drawn picture with golden/<name>.png beside this file: same size, and at most
// `maxBad` pixels with a channel off by more than `tolerance`. FUSERELAY_UPDATE_GOLDEN=1 writes
// the golden instead.
inline ::testing::AssertionResult MatchesGolden(const Engine::Texture& actual, const std::string& name,
                                                int tolerance = 6, long maxBad = 0) {
    return TestSupport::MatchesGoldenFile(
        actual, TestSupport::SourceTree() / "tests" / "BaseLib" / "Framework" / "Presentation" / "golden" / (name + ".png"), tolerance, maxBad);
}

}  // namespace PresentationTest
