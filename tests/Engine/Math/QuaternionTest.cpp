/*
 * Fixes the rotation conventions: Euler order, the direction of positive turns, angle ranges and
 * the shortest way round. Rotations are compared by the angle between them, because q and -q turn
 * a vector alike, while vectors and Euler angles are compared as plain numbers. The remaining
 * cases are inputs with no single natural answer, such as zero directions, opposite vectors and
 * the axis of an identity.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Quaternion.h"
#include "MathTestUtil.h"

using Engine::Quaternion;
using Engine::Vector3;
using MathTest::Near;
using MathTest::SameRotation;

TEST(Quaternion, EulerRotatesVectorsAppliesZThenXThenY) {
    struct Case { Vector3 euler; Vector3 input; Vector3 expected; };
    // For {90, 0, 90} the z turn takes right to up and the x turn takes up to forward. With x
    // first, right would stay put and then end at up.
    const Case cases[] = {
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        // Each combination gives a different answer under any other order.
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << c.euler;
    }
    // In a product the rightmost factor acts first, so z stands last and y first.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 45, 60),
                             Quaternion::AngleAxis(45, Vector3::Up()) *
                                 Quaternion::AngleAxis(30, Vector3::Right()) *
                                 Quaternion::AngleAxis(60, Vector3::Forward())));
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case { Vector3 in; Vector3 out; };
    // Negative or oversized input comes back wrapped: -10 reads 350, -90 reads 270 and 720 reads
    // 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{350, 10, 200}, {350, 10, 200}},
        {{45, 300, 90}, {45, 300, 90}},
        {{80, 170, 5}, {80, 170, 5}},
        {{-10, -90, 720}, {350, 270, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{90, 30, 0}, {90, 30, 0}},  // gimbal lock: yaw stays in y
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).GetEulerAngles();
        EXPECT_TRUE(Near(e, c.out, 0.01f)) << "in " << c.in;
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper bound must be strict: adding 360 to a tiny negative float rounds to
            // exactly 360, which should read as 0.
            EXPECT_LT(a, 360.0f);
        }
    }
    // x beyond 90 has no unique reading; the rotation survives all the same.
    for (Vector3 in : {Vector3(120, 10, 20), Vector3(90, 30, 20), Vector3(-90, 45, 10), Vector3(89.99f, 5, 7)}) {
        // The angles may differ while the turn is the same: (120, 10, 20) equals (60, 190, 200).
        // So both sides are rebuilt as rotations before comparing.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(Quaternion::Euler(in).GetEulerAngles()),
                                 Quaternion::Euler(in), 0.05f))
            << "in " << in;
    }
}

TEST(Quaternion, InverseUndoesRotation) {
    const Vector3 v{1, -2, 3};
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(90, 0, 0), Vector3(200, 300, 45)}) {
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
        // The grouping matters: q turns the vector first and the inverse then brings it back.
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    }
}

TEST(Quaternion, SlerpTakesShortestWayAndClamps) {
    const Quaternion a = Quaternion::Identity();
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 90, 0), 0.5f), Quaternion::Euler(0, 45, 0)));
    // 270 degrees about y is the same as -90, so halfway is -45 and not 135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 90, 0), 2.0f), Quaternion::Euler(0, 90, 0)));
    // Without the clamp a factor of 2 carries on past the end, to twice 40 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 40, 0), 2.0f), Quaternion::Euler(0, 80, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, Quaternion::Euler(0, 0, 90), 0.5f), Quaternion::Euler(0, 0, 45)));
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 0, 70)), 70.0f, 1e-3f);
}

TEST(Quaternion, LookFromToAndRotateTowards) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    // A zero direction can't be looked along, and the result is no rotation at all.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
    const Quaternion look = Quaternion::LookRotation(Vector3(1, 1, 0), Vector3::Back());
    EXPECT_TRUE(Near(look * Vector3::Forward(), Vector3(1, 1, 0).Normalized()));

    struct Case { Vector3 from; Vector3 to; };
    // Forward to back is the hard pair: the cross product of opposite vectors is zero and gives no
    // axis to turn about. The third pair isn't of unit length, so only directions are compared.
    for (Case c : {Case{Vector3::Up(), Vector3::Right()}, Case{Vector3::Forward(), Vector3::Back()},
                   Case{Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)}, Case{Vector3::Right(), Vector3::Right()}}) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()));
    }

    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 30), Quaternion::Euler(0, 30, 0)));
    // 100 degrees is more than the 90 left, so the turn stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 100), target));

    float angle = 0;
    Vector3 axis;
    // The axis is given with length 2 and comes back with length 1.
    Quaternion::AngleAxis(60, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Up()));
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // With an angle of zero any axis would do; right is the fixed answer, replacing the up left
    // over from the call before.
    EXPECT_TRUE(Near(axis, Vector3::Right()));
}
