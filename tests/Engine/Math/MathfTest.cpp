/*
 * Checks the scalar helpers with tables of inputs and exact or nearly exact results. Most cases
 * sit where simple formulas go wrong: halves, negative input, wrap points, empty ranges and zero
 * frame time. SmoothDamp is the one helper here that keeps state between calls, in a velocity the
 * caller owns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Math/Mathf.h"

using Engine::Mathf;

TEST(Mathf, RoundHalvesToEven) {
    struct Case { float in; int out; };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2; rounding away from zero would
    // turn 2.5 into 3.
    const Case cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2},  {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Casting NaN or 1e20 straight to int is undefined in C++, so these results need explicit
    // handling: zero for NaN, the largest int for overflow.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(Mathf, RepeatPingPongDeltaAngle) {
    struct Case { float a; float b; float expected; };
    // The result lies from 0 up to but not including the length. For -1 and 3 it is 2, where fmod
    // would give -1.
    for (Case c : {Case{3, 2, 1}, Case{-1, 3, 2}, Case{5, 5, 0}, Case{-0.5f, 1, 0.5f}, Case{7.5f, 2.5f, 0}}) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << "Repeat " << c.a << ", " << c.b;
    }
    // The wave has a period of twice the length: with length 2, an input of 3 is one past the peak
    // and reads 1, and -1 wraps to 3 and reads the same.
    for (Case c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, 2}, Case{3, 2, 1}, Case{4, 2, 0}, Case{5, 2, 1},
                   Case{-1, 2, 1}, Case{2.5f, 2, 1.5f}}) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << "PingPong " << c.a << ", " << c.b;
    }
    // Results lie above -180 and up to 180, so a half turn comes out positive either way, while
    // 190 becomes -170.
    for (Case c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, -180, 180},
                   Case{0, 190, -170}, Case{1080, 90, 90}, Case{-720, 45, 45}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << "DeltaAngle " << c.a << ", " << c.b;
    }
    // The short way is added to the start without wrapping: 350 + 20 * 0.5 is 360, not 0. In the
    // next line the factor is clamped to 1, giving 10 - 20.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 2.0f), -10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(Mathf, InterpolationClampsAndMoveTowardsSnaps) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.3f), 0.3f);
    // Only 0.1 is left and the step is 0.3, so the target itself is returned; hence the exact
    // comparison.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);

    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.00001 already fails at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float value = 0;
    float velocity = 0;
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // Speed limit: 1 unit/s caps a frame's step near 1/60.
    velocity = 0;
    EXPECT_LT(Mathf::SmoothDamp(0, 10, velocity, 0.1f, 1, 1.0f / 60), 0.02f);

    velocity = 0;
    // With no time passed the value must stay put; a NaN from dividing by zero would fail both
    // exact checks.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}
