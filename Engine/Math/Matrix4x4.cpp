/*
 * Builds, combines, inverts and applies 4x4 float transforms. Determinant and Inverse copy the
 * named fields into a flat array, run one shared cofactor expansion on it, and Inverse copies the
 * scaled result back. Row, column and matrix-product code reaches elements through operator()(row,
 * column), which computes row + 4 * column and calls operator[], so the switch there is what ties
 * an index to a field. The point and vector transforms read the fields directly.
 */
#include "Engine/Math/Matrix4x4.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

using Array16 = std::array<float, 16>;  // column-major, as the fields

// Goes through operator[], so a[row + 4 * column] is the element at that row and column; a[12],
// a[13] and a[14] hold the translation.
Array16 ToArray(const Matrix4x4& m) {
    Array16 a{};
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    return a;
}

Matrix4x4 FromArray(const Array16& a) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) m[i] = a[i];
    return m;
}

// Cofactors of the full 4x4 (column-major); inv[0..3] with m give the determinant.
Array16 Adjugate(const Array16& m) {
    // Entries are signed 3x3 minors already written to their transposed places: inv[4] (row 0,
    // column 1) leaves out row 1 and column 0 of m. Dividing by the determinant therefore gives
    // the inverse with no further transpose.
    Array16 inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
             m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
             m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
              m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
              m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    return inv;
}

float DeterminantOf(const Array16& m, const Array16& adj) {
    // Expands down the first column: m[0..3] are m00 to m30, paired with the first row of the
    // adjugate. For a diagonal matrix 2, 3, 4, 1 only the first term remains, 2 * 12 = 24.
    return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The 1 - 2 * (...) terms below give a pure rotation only for a unit quaternion. A zero
    // quaternion normalises to identity, so it adds no rotation.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Scaling whole columns forms R * S, which is what makes scale act before rotation. With
    // scale.x = 2 and 90 degrees about z, zz and wz are 0.5, so c0 comes out as about (0, 2, 0).
    const Vector4 c0{(1 - 2 * (yy + zz)) * scale.x, 2 * (xy + wz) * scale.x, 2 * (xz - wy) * scale.x, 0};
    const Vector4 c1{2 * (xy - wz) * scale.y, (1 - 2 * (xx + zz)) * scale.y, 2 * (yz + wx) * scale.y, 0};
    const Vector4 c2{2 * (xz + wy) * scale.z, 2 * (yz - wx) * scale.z, (1 - 2 * (xx + yy)) * scale.z, 0};
    // The bottom row is 0, 0, 0, 1, so MultiplyPoint3x4 can stand in for MultiplyPoint on these
    // matrices.
    return {c0, c1, c2, {position.x, position.y, position.z, 1}};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = Identity();
    // Opposite planes must differ, since their distance is the divisor. For left 0 and right 800,
    // m00 is 0.0025 and m03 is -1, so x = 0 maps to -1 and x = 800 to 1.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    // Negative because visible points have negative z. With zNear 1 and zFar 3, m22 is -1 and m23
    // is -2: z = -1 gives -1 and z = -3 gives 1.
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

float& Matrix4x4::operator[](int index) {
    // Fields are laid out column-major; address them by name rather than by pointer arithmetic.
    switch (index) {
        case 0: return m00; case 1: return m10; case 2: return m20; case 3: return m30;
        case 4: return m01; case 5: return m11; case 6: return m21; case 7: return m31;
        case 8: return m02; case 9: return m12; case 10: return m22; case 11: return m32;
        case 12: return m03; case 13: return m13; case 14: return m23; case 15: return m33;
        // The bound is on the combined index, so callers of operator()(row, column) must keep both
        // values in 0..3; (4, 0) resolves to index 4, which is m01.
        default: throw std::out_of_range("Matrix4x4 index");
    }
}

Vector4 Matrix4x4::GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
}

Vector4 Matrix4x4::GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
}

void Matrix4x4::SetColumn(int i, Vector4 c) {
    for (int r = 0; r < 4; ++r) (*this)(r, i) = c[r];
}

void Matrix4x4::SetRow(int i, Vector4 row) {
    for (int c = 0; c < 4; ++c) (*this)(i, c) = row[c];
}

float Matrix4x4::Determinant() const {
    const Array16 m = ToArray(*this);
    // Uses the same cofactor code as Inverse, so this is the very value that Inverse tests against
    // zero.
    return DeterminantOf(m, Adjugate(m));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Array16 m = ToArray(*this);
    Array16 inv = Adjugate(m);
    const float det = DeterminantOf(m, inv);
    // The zero test is exact: a tiny determinant still divides and gives very large entries.
    // Overflow or NaN input makes the determinant non-finite and also returns the zero matrix.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    for (float& v : inv) v /= det;
    return FromArray(inv);
}

Matrix4x4 Matrix4x4::Transpose() const {
    // The constructor takes columns, so handing it the rows is the whole transpose.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // A zero w gives a zero factor, so such a point returns as (0, 0, 0) instead of infinities.
    const float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // The upper 3x3 still carries scale, so a unit direction may come back with another length.
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Accumulates into a separate matrix, so a and b stay intact while being read and m = m * m
    // works. The product applies b first, then a.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Tolerance comes from Vector4's ==, column by column; IsIdentity inherits it.
    for (int i = 0; i < 4; ++i)
        if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
    return true;
}

}  // namespace Engine
