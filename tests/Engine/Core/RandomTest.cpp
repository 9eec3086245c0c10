/*
 * Checks the random generator for repeatable sequences, correct bounds and an even spread. Some
 * tests use their own RandomGenerator and others the shared Random state, which they reseed with
 * InitState before each comparison. All seeds are fixed, so a run gives the same draws each time
 * and the statistical limits cannot fail by chance.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "Engine/Core/Random.h"

namespace {

using Engine::RandomGenerator;

std::vector<int> Draws(std::uint32_t seed, int count) {
    RandomGenerator g(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(g.Range(0, 1000));
    return out;
}

TEST(Random, SameSeedSameSequenceOnEveryLibrary) {
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
    // Pinned: the draws are our own arithmetic, so these values hold for any standard library.
    EXPECT_EQ(Draws(12345, 6), (std::vector<int>{120, 102, 985, 874, 917, 310}));

    Engine::Random::InitState(7);
    // The wide range makes it very unlikely that two different states give the same number.
    const int first = Engine::Random::Range(0, 1 << 30);
    const float second = Engine::Random::Value();
    Engine::Random::InitState(7);
    EXPECT_EQ(Engine::Random::Range(0, 1 << 30), first);
    EXPECT_EQ(Engine::Random::Value(), second);
}

// Own generators (particle systems) seed from a second stream: a seeded engine reproduces them,
// and taking seeds never shifts the shared draws the game model makes.
TEST(Random, SeedsForOwnGeneratorsAreReproducibleAndLeaveTheSharedDrawsAlone) {
    Engine::Random::InitState(9);
    const int plain = Engine::Random::Range(0, 1 << 30);
    Engine::Random::InitState(9);
    const std::uint32_t seed = Engine::Random::NextSeed();
    // Same value as without the NextSeed call above, so taking a seed did not consume a shared
    // draw.
    EXPECT_EQ(Engine::Random::Range(0, 1 << 30), plain);
    EXPECT_NE(Engine::Random::NextSeed(), seed);
    Engine::Random::InitState(9);
    EXPECT_EQ(Engine::Random::NextSeed(), seed);
}

TEST(Random, IntegerBounds) {
    struct Case {
        int min, max;
    } cases[] = {{0, 1}, {0, 2}, {-5, 5}, {3, 3}, {7, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {-1, 0}};
    RandomGenerator g(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = g.Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min);
            } else {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            }
        }
    }
}

TEST(Random, IntegerDrawsAreUniform) {
    RandomGenerator g(99);
    std::array<int, 6> buckets{};
    for (int i = 0; i < 60000; ++i) ++buckets[static_cast<std::size_t>(g.Range(0, 6))];
    for (int b : buckets) {
        // Each bucket expects 60000 / 6 = 10000 hits with a standard deviation of about 91, so the
        // margin of 600 is more than six deviations wide.
        EXPECT_GT(b, 9400);
        EXPECT_LT(b, 10600);
    }
}

TEST(Random, FloatBoundsIncludeBothEnds) {
    struct Case {
        float min, max;
    } cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {0.1f, 0.7f}, {5.0f, 5.0f}, {3.0f, -1.0f}};
    RandomGenerator g(5);
    for (const Case& c : cases) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Start at the opposite ends, so the first draw replaces both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = g.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws must come within 1% of the width of each end: 0.05 for -2.5 to 2.5. Where both
        // bounds are 5 the width is 0, so only exactly 5 passes. Reversed bounds such as 3 and -1
        // cover the same interval as -1 to 3.
        EXPECT_LE(seenLo - lo, (hi - lo) * 0.01f);
        EXPECT_LE(hi - seenHi, (hi - lo) * 0.01f);
    }
    for (int i = 0; i < 5000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
