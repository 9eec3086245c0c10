/*
 * Maps a tween's progress t to an eased value with one closed formula per curve. EvaluateEase
 * first settles both ends, then picks the formula; bounce and elastic curves go through helpers,
 * and their In and InOut forms are built by mirroring or scaling. InOut curves run an In shape in
 * the first half and an Out shape in the second, meeting at 0.5. Results are not clamped, so Back
 * and Elastic curves leave the 0 to 1 range on the way. There is no shared mutable state.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float BackOvershoot = 1.70158f;
// InOutBack scales the overshoot so each half overshoots as much as a single Back curve.
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
// The two-sided elastic stretches its period so each half rings as long as a one-sided one.
constexpr float ElasticPeriodInOut = ElasticPeriod * 1.5f;

float OutBounce(float t) {
    // Four parabolas with n equal to d squared, so each piece meets the next at exactly 1. At t =
    // 2/2.75 the second piece is 0.5/2.75 from its centre, giving 0.25 + 0.75 = 1; the last piece
    // ends with 0.015625 + 0.984375 = 1. Changing one constant breaks these joins.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter-period shift puts the sine at -1 when t reaches 1, so the negated product ends at
    // 1.
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * Pi) / period);
}

float OutElastic(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = period / 4.0f;
    // The same shift makes the sine -1 at t = 0, where -1 + 1 starts the curve at 0; the power
    // then shrinks the swing around 1.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * Pi) / period) + 1.0f;
}

}  // namespace

// Callers must be ready for values below 0 or above 1 between the ends, for example when the
// result drives a colour or an index.
float EvaluateEase(Ease ease, float t) {
    // Pinned ends: float rounding in the formulas must never leave a finished tween a hair off.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine: return std::sin(t * HalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1.0f);

        case Ease::InQuad: return t * t;
        // Equals 1 - (1 - t) squared: t = 0.5 gives 0.75.
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // At 0.25 this gives 0.125 and at 0.75 it gives 0.875, symmetric about the middle.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // Here u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and 0.5 *
            // -0.125 + 1 = 0.9375.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            // An even power of the negative u is positive, so it is subtracted; the cubic and
            // quintic forms add theirs.
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            // u is t - 1 rather than 2t - 2, so the factor is 8 instead of 0.5.
            return 1.0f - 8.0f * u * u * u * u;
        }

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }

        // The exponential curves are pinned to exact 0 and 1 at the ends; the raw formula misses
        // them by 2^-10, which would leave a visible final jump.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Both halves reach 0.5 in the middle, as the exponent is 0 there; at t = 0.25 the
            // value is 0.5 * 2^-5 = 0.015625.
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);

        // fmax keeps the root's argument from going negative, which would yield NaN. At t = 0.6
        // the result is 1 - 0.8 = 0.2.
        case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
        }

        // The bracket is negative until t is about 0.63, which pulls the value below 0 first: t =
        // 0.5 gives roughly -0.088.
        case Ease::InBack: return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            constexpr float s = BackOvershootInOut;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((s + 1.0f) * u - s);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }

        case Ease::InElastic: return InElastic(t, ElasticPeriod);
        case Ease::OutElastic: return OutElastic(t, ElasticPeriod);
        case Ease::InOutElastic:
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, ElasticPeriodInOut);
            // OutElastic returns exactly 0 for an input of 0, so this half starts at 0.5, where
            // the first half ends.
            return 0.5f * OutElastic(2.0f * t - 1.0f, ElasticPeriodInOut) + 0.5f;

        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // t = 0.25 asks for OutBounce(0.5) = 0.765625, giving 0.5 * 0.234375 = 0.1171875.
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // An Ease value that matches no case behaves as Linear.
    return t;
}

}  // namespace Engine
