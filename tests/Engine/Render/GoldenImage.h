#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "Engine/Render/Texture.h"

namespace GoldenImage {

// Compares a rendered image with tests/data/golden/<name>.png: equal size, and no more than
// `maxBadFraction` of the pixels with a channel differing by more than `tolerance`. On failure
// the actual image and a diff (differing pixels red over a dimmed copy) are written to
// <build>/golden-failures/. With FUSERELAY_UPDATE_GOLDEN=1 the golden is (re)written instead.
::testing::AssertionResult Matches(const Engine::Texture& actual, std::string_view name, int tolerance = 6,
                                   double maxBadFraction = 0.002);

}  // namespace GoldenImage
