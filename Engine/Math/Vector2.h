/*
 * Provides 2D vector arithmetic, interpolation and angle helpers, passing vectors by value except
 * where a caller's velocity is updated. Length tests work on SqrMagnitude and take a square root
 * only when a real length is needed. The composite helpers build on simpler ones: Lerp clamps and
 * calls LerpUnclamped, ClampMagnitude rescales through Normalized, and SignedAngle puts a sign on
 * Angle.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "Engine/Math/Mathf.h"

namespace Engine {

// 2D vector of floats. == is approximate (squared distance below 1e-10), as game code
// comparing positions expects. Converts implicitly to and from Vector3 (z dropped / zero);
// mixing the two in one arithmetic expression is ambiguous on purpose.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // A length limit: Normalized compares it with a magnitude, while == squares it to match a
    // squared distance.
    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of two lengths, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2 index");
    }
    // The cast only reuses the lookup above; returning by value gives callers no way to write to a
    // const vector.
    constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr void Set(float newX, float newY) { x = newX; y = newY; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for vectors too short to normalise reliably.
    Vector2 Normalized() const {
        const float mag = Magnitude();
        // (3, 4) has length 5 and becomes (0.6, 0.8). Callers must expect a zero result, not a
        // unit vector, at lengths up to kEpsilon.
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    // Multiplies component by component, as Scale does; the scalar product is Dot.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        // Tolerance makes equality non-transitive: x values 0, 0.000008 and 0.000016 match their
        // neighbours, but the first and last differ. Avoid it where a strict equivalence is
        // needed, such as hash keys.
        return (a - b).SqrMagnitude() < kEpsilon * kEpsilon;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // At t = 1 this computes a + (b - a), which rounding can leave slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Lands exactly on target once within maxDistanceDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqDist = to.SqrMagnitude();
        // The zero test prevents dividing by a zero length below. Squaring would hide the sign of
        // a negative step, so the sign is tested separately and such a step moves away from
        // target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From (0, 0) towards (3, 4) with a step of 2, the direction (0.6, 0.8) gives (1.2, 1.6).
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }
    // Counter-clockwise perpendicular.
    static constexpr Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // inNormal must have unit length for a true mirror. (1, -1) against (0, 1) has a dot of -1
        // and reflects to (1, 1).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // Expects maxLength of zero or more, since squaring drops its sign. (3, 4) limited to 2
        // becomes (1.2, 1.6).
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    // Unsigned angle in degrees, 0 for a zero-length argument.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the product replaces two separate magnitudes.
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1 and so 90, the
        // reverse gives -90. For opposite vectors the product can be 0, and the sign then rests on
        // Mathf::Sign of zero.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // deltaTime is explicit: Math knows no clock.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace Engine
