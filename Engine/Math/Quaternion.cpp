/*
 * Builds, converts and blends rotations, taking and returning angles in degrees while the
 * trigonometry runs in radians. Euler multiplies three AngleAxis results; LookRotation builds an
 * orthonormal basis for FromBasis and falls back on FromToRotation when it cannot derive a roll.
 * The interpolations pick the shorter arc and finish in Normalize, and RotateTowards turns an
 * angle limit into a fraction for SlerpUnclamped. Degenerate axes, directions and lengths mostly
 * resolve to identity rather than NaN.
 */
#include "Engine/Math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Unit quaternion of an orthonormal basis given as matrix columns (Shepperd's method: pick the
// largest diagonal term so the square root never sees a small or negative argument).
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // In these branches s is four times the component under the root, so 0.25 * s recovers it
        // and dividing off-diagonal sums or differences by s gives the others. For the identity
        // basis trace is 3, s is 4 and w is 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Half turns land in these later branches because w is near 0. For 180 degrees about x the
        // diagonal is 1, -1, -1, so s is 4 and x is 1.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float WrapDegrees(float deg) {
    // fmod keeps the sign of its input: 370 becomes 10, but -30 stays -30 and needs the added turn
    // to reach 330.
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) deg += 360.0f;
    // -tiny + 360 rounds to 360 in float.
    return deg >= 360.0f ? 0.0f : deg;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
           AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::GetEulerAngles() const {
    const Quaternion q = Normalize(*this);
    // Entries of the rotation matrix R = Ry * Rx * Rz that the extraction needs.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);

    // atan2 against cos(x) keeps x accurate near +-90 where asin(-m12) would not.
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    // cosX is never negative, so x stays within -90..90 before wrapping and steeper pitches return
    // as an equivalent triple: Euler(100, 0, 0) reads back as about (80, 180, 180).
    const float x = std::atan2(-m12, cosX);
    float y;
    float z;
    // Below this cos(x) the y/z split is noise in the matrix entries: fold all yaw into y.
    if (cosX > 0.0003f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // At x = 90, m00 is cos(y - z) and m20 is -sin(y - z), so only the difference can be
        // recovered: Euler(90, 50, 20) reads back as about (90, 30, 0). At x = -90 it is the sum.
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg),
            WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const float sqrMag = axis.SqrMagnitude();
    if (sqrMag < Vector3::kEpsilonNormalSqrt) return Identity();
    const Vector3 n = axis / std::sqrt(sqrMag);
    // A quaternion stores the half angle: 90 degrees about Up gives y and w of about 0.7071.
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // The clamp stops rounding from pushing w past 1, where acos returns NaN. A negative w reports
    // more than 180 degrees: -0.5 gives 240.
    angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // Here the vector part is too short to divide by. angleDeg is already set, to nearly 0 or, for
    // w near -1, nearly 360.
    if (s < 0.000001f) {
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 zAxis = forward.Normalized();
    if (zAxis.SqrMagnitude() == 0.0f) return Identity();
    Vector3 xAxis = Vector3::Cross(upwards, zAxis);
    // up parallel to forward (or zero) leaves no roll to honour: take the shortest turn.
    if (xAxis.SqrMagnitude() < Vector3::kEpsilonNormalSqrt) return FromToRotation(Vector3::Forward(), zAxis);
    xAxis.Normalize();
    // zAxis and xAxis are perpendicular unit vectors, so their cross product needs no normalising.
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return Identity();
    // The general formula fails here: the cross product and s both approach zero, leaving no axis.
    if (d <= -1.0f + kEpsilon) {
        // Opposite: any axis perpendicular to a works.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // The first cross product vanishes when a lies along x, so Up replaces Right. AngleAxis
        // normalises whichever axis results.
        if (axis.SqrMagnitude() < 0.000001f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // s is twice the cosine of the half angle, so c / s has the length of its sine. For
    // perpendicular inputs d is 0, s is 1.4142 and w is 0.7071.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return Normalize({c.x / s, c.y / s, c.z / s, s * 0.5f});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation, which limits the result to 180 degrees.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrMag = Dot(q, q);
    const Quaternion conjugate{-q.x, -q.y, -q.z, q.w};
    // Dividing the conjugate by the squared length also inverts non-unit quaternions; a zero one
    // skips the division.
    if (sqrMag <= 0.0f) return conjugate;
    return {conjugate.x / sqrMag, conjugate.y / sqrMag, conjugate.z / sqrMag, conjugate.w / sqrMag};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // b and -b are the same rotation, and the one with a non-negative dot lies on the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by, and a straight blend is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        // d is between 0 and 0.9995 here, so theta runs from about 1.8 to 90 degrees and sinTheta
        // stays above 0.03.
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Negating b's weight has the same effect as negating b itself, as SlerpUnclamped does.
    const float wb = Dot(a, b) >= 0.0f ? t : -t;
    const float wa = 1.0f - t;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Angle returns exactly 0 for nearly equal rotations, so this also guards the division below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Engine
