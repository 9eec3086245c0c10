/*
 * Checks that a TRS matrix applies its parts in the right order and that its inverse undoes them.
 * Points take the translation and vectors don't, and the round trips cover uneven and mirrored
 * scale.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Matrix4x4.h"
#include "MathTestUtil.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using MathTest::Near;

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1});
    // (1,0,0) is scaled to (2,0,0), turned to (0,2,0) and moved to (5,2,0). Turning before scaling
    // would end at (5,1,0).
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Right()), {5, 2, 0}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Right()), {0, 2, 0}));
    EXPECT_TRUE(Near(m.GetPosition(), {5, 0, 0}));
}

TEST(Matrix4x4, InverseRoundTripsTrs) {
    struct Case { Vector3 t; Vector3 euler; Vector3 s; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {30, 45, 60}, {2, 0.5f, 3}},
        {{-100, 50, 0.25f}, {270, 10, 190}, {-1, 1, 4}},
    };
    const Vector3 p{0.3f, -7, 2};
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.t, Quaternion::Euler(c.euler), c.s);
        const Matrix4x4 inv = m.Inverse();
        EXPECT_TRUE((inv * m).IsIdentity());
        EXPECT_TRUE((m * inv).IsIdentity());
        EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
        // A rotation has determinant 1, so only the scales count; the mirrored row gives -1 * 1 *
        // 4 = -4.
        EXPECT_NEAR(m.Determinant(), c.s.x * c.s.y * c.s.z, 1e-3f);
    }
    // Flattening y can't be undone, and the answer is the zero matrix, so callers have to look for
    // that themselves.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::Zero());
}
