/*
 * Compares each easing curve with reference values at its start, middle and end, then samples some
 * curves densely to see how far they leave the range 0 to 1. Both tests go through EvaluateEase,
 * which takes the curve and a time from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Tween/Ease.h"

namespace {

using Engine::Ease;
using Engine::EvaluateEase;

struct EaseCase {
    Ease ease;
    float half;  // reference value at t = 0.5, from the textbook formulas
};

TEST(Ease, EndsAreExactAndMidpointsMatchTheStandardCurves) {
    // Each In and Out pair adds up to 1 at the midpoint, as the curves mirror each other. For
    // InBack, 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, and OutBack is 1 minus that.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},    {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},    {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},     {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},     {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},     {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f},  {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(int(c.ease));
        // The ends are compared exactly, because a finished tween must land on its target without
        // a rounding residue.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(Engine::DefaultEase, Ease::OutQuad); }

TEST(Ease, OvershootingCurvesLeaveTheUnitRangeByTheStandardAmounts) {
    auto extremes = [](Ease ease) {
        // Starting from 0 and 1 means the result shows only how far a curve passes the unit range;
        // a curve that stays inside returns exactly {0, 1}.
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i <= 10000; ++i) {
            const float v = EvaluateEase(ease, float(i) / 10000.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
        return std::pair{lo, hi};
    };
    // Back's 1.70158 is the overshoot that makes exactly 10 %.
    EXPECT_NEAR(extremes(Ease::OutBack).second, 1.1f, 1e-3f);
    EXPECT_NEAR(extremes(Ease::InBack).first, -0.1f, 1e-3f);
    EXPECT_NEAR(extremes(Ease::InOutBack).first, -0.1f, 2e-3f);
    EXPECT_NEAR(extremes(Ease::InOutBack).second, 1.1f, 2e-3f);
    // The elastic curves have a loose bound: it is enough that they swing more than 0.3 past the
    // end.
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.3f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.3f);
    // Bounces touch the ends but never pass them.
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::OutQuad, Ease::InOutExpo}) {
        const auto [lo, hi] = extremes(e);
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f + 1e-6f);
    }
}

}  // namespace
