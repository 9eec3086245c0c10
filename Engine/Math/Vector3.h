/*
 * Does 3D float arithmetic by value: the binary operators and most static helpers return new
 * vectors, while Set, Normalize, the compound operators, writable indexing and SmoothDamp's
 * velocity argument change something in place. SqrMagnitude feeds Magnitude, which feeds
 * Normalized and Distance; several helpers compare squared lengths and take a root only when
 * needed. Functions that reach a square root are not constexpr. SmoothDamp alone is defined
 * outside the struct.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// 3D vector of floats in a left-handed frame: x right, y up, z forward. == is approximate
// (squared distance below 1e-10), as game code comparing positions expects. Converts
// implicitly to and from Vector2 (z dropped / zero).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Serves as the length Normalized must exceed and, squared, as the limit in ==.
    static constexpr float kEpsilon = 0.00001f;
    // Angle compares this with the product of two lengths, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit by design
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 PositiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        // Negative indices end here too; in a constant expression the throw becomes a compile
        // error.
        throw std::out_of_range("Vector3 index");
    }
    // The cast only reuses the lookup above; the result is a copy, so nothing is written through
    // it.
    constexpr float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for vectors too short to normalise reliably.
    Vector3 Normalized() const {
        const float mag = Magnitude();
        // A NaN length fails this comparison and also gives zero.
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    // No zero check: dividing by 0 gives infinities or NaN.
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    // The operand is a copy, so v -= v reads the old value throughout and gives zero.
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        // Points 0.000005 apart are equal, points 0.00002 apart are not. The relation is not
        // transitive, so it cannot support hashing or sorting.
        return (a - b).SqrMagnitude() < kEpsilon * kEpsilon;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments negates the result: Cross(Right(), Up()) is
    // Forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        // A t outside 0 to 1 extrapolates: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Lands exactly on target once within maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 to = target - current;
        const float sqDist = to.SqrMagnitude();
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring would hide a negative delta, which is meant to reach the last line and move
        // away from target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From the origin towards (3, 4, 0) with delta 2: the distance is 5, so the result is
        // (1.2, 1.6, 0).
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        // inNormal must have unit length, as nothing divides by it. (1, -1, 0) against (0, 1, 0)
        // has dot -1 and becomes (1, 1, 0).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        // Squares are compared, so a vector within the limit is returned unchanged without a root.
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }
    // Projections onto a zero vector leave v unchanged (plane) or give zero (line).
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2,
        // 0, 0) scales it by 6 / 4, giving (3, 0, 0).
        return sqrMag < Mathf::Epsilon ? Zero() : onNormal * (Dot(v, onNormal) / sqrMag);
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        const float sqrMag = Dot(planeNormal, planeNormal);
        return sqrMag < Mathf::Epsilon ? v : v - planeNormal * (Dot(v, planeNormal) / sqrMag);
    }
    // Unsigned angle in degrees, 0 for a zero-length argument.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the ratio just past 1 or -1, where acos would return NaN, hence the
        // clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle positive when Cross(from, to) points along axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // From Forward() to Right() about Up() is +90, because their cross product is Up();
        // swapping the two gives -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // deltaTime is explicit: Math knows no clock.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

}  // namespace Engine
