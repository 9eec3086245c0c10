/*
 * Holds colours in two forms, bytes for storage and floats for arithmetic, with implicit
 * conversions between them. Going to floats divides by 255; going back clamps and rounds, so a
 * byte survives the round trip. Blending differs by form: Color32 truncates each blended channel
 * to a byte, while Color keeps fractions and out-of-range values until it is converted. Arithmetic
 * treats alpha like the other channels.
 */
#pragma once

#include <cstdint>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector4.h"

namespace Engine {

// 8-bit RGBA colour, the form pixels and vertex colours are stored in.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    // Compares the bytes exactly, unlike the approximate comparison of Color.
    friend constexpr bool operator==(Color32, Color32) = default;

    static Color32 Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t) {
        return {Channel(a.r, b.r, t), Channel(a.g, b.g, t), Channel(a.b, b.b, t), Channel(a.a, b.a, t)};
    }

private:
    // Truncates like the engine it follows; saturates so unclamped t cannot wrap.
    static std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float t) {
        // The subtraction is done in int, so going from 200 to 100 gives -100 instead of wrapping.
        // From 10 to 20 at t = 0.55 the result 15.5 is stored as 15.
        const float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
        // Written as a negation so that NaN also gives 0; converting NaN or an out-of-range float
        // to a byte is undefined.
        if (!(v > 0.0f)) return 0;
        return v >= 255.0f ? 255 : static_cast<std::uint8_t>(v);
    }
};

// Linear RGBA colour with float channels, nominally in [0, 1]. == is approximate (as Vector4).
// Converts implicitly to and from Color32 (channels rounded half to even, clamped) and Vector4.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Color32 c)  // NOLINT: implicit by design
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT: implicit by design
    operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // Not pure yellow: the engine's warmer (1, 235/255, 4/255).
    static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }

    // The weights add up to 1, so a grey keeps its own value, while pure green gives 0.587. Alpha
    // is ignored.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so an opaque black gives 0. Values above 1 are returned as they are.
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Alpha is scaled as well: Red() * 0.5f is half as bright and also has alpha 0.5. Restore
    // alpha afterwards when only the brightness should change.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }

    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // With t outside [0, 1] the channels may leave that range; they are clamped only on conversion
    // to Color32.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

private:
    static std::uint8_t ToByte(float channel) {
        if (!(channel > 0.0f)) return 0;  // also NaN
        if (channel >= 1.0f) return 255;
        // A channel of 0.5 gives 127.5, a tie that goes to the even 128, whereas Color32::Lerp
        // from 0 to 255 at t = 0.5 truncates to 127. The checks above keep the product within a
        // byte's range.
        return static_cast<std::uint8_t>(Mathf::Round(channel * 255.0f));
    }
};

}  // namespace Engine
