/*
 * Does 4D float arithmetic by value, with w treated like the other three components in lengths,
 * dot products, equality and interpolation. Magnitude, Normalized, Distance and == all rest on
 * SqrMagnitude, and Lerp clamps t before handing over to LerpUnclamped. The implicit conversions
 * let a Vector2 or Vector3 be passed where a Vector4 is expected, and the reverse.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// 4D vector of floats (homogeneous points, shader parameters). == is approximate. Converts
// implicitly to and from Vector2/Vector3 (extra components dropped / zero).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // w stays 0 here, so a caller needing a point with w = 1 must set it.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit by design
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}          // NOLINT: implicit by design
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        // Valid indices are 0 to 3; negative ones also throw.
        throw std::out_of_range("Vector4 index");
    }
    constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float mag = Magnitude();
        // w counts towards the length, so (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
        // Lengths up to kEpsilon give zero.
        return mag > kEpsilon ? *this / mag : Zero();
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // A difference in w alone is enough to make two vectors unequal.
        return (a - b).SqrMagnitude() < kEpsilon * kEpsilon;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // The clamp keeps the result between a and b: t = 2 behaves as t = 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // w is blended too: from w = 0 to w = 1, t = 0.25 gives w = 0.25.
        return a + (b - a) * t;
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
};

}  // namespace Engine
