/*
 * Pins down edge cases of the rectangle, box, vector and colour types. The shapes differ at their
 * borders: a Rect leaves out its far edges, while Bounds includes all of its faces. The vector and
 * colour tests cover degenerate input, clamping and rounding.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "MathTestUtil.h"

using namespace Engine;
using MathTest::Near;

TEST(Rect, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    struct Case { Vector2 p; bool inside; };
    // Near edges count as inside and far edges as outside, so two rectangles side by side never
    // both claim a point on their shared edge.
    for (Case c : {Case{{0, 0}, true}, Case{{9.99f, 4.99f}, true}, Case{{10, 0}, false}, Case{{0, 5}, false},
                   Case{{-0.01f, 1}, false}, Case{{5, -0.01f}, false}}) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    // Negative sizes make this cover the same area as the first rectangle from the opposite
    // corner. The plain check finds nothing inside it; the second argument allows for the reversed
    // edges.
    const Rect flipped(10, 5, -10, -5);
    EXPECT_FALSE(flipped.Contains({5, 2}));
    EXPECT_TRUE(flipped.Contains({5, 2}, true));
    EXPECT_TRUE(r.Contains(Vector3(1, 1, 99)));
    EXPECT_TRUE(Near(r.GetCenter(), Vector3(5, 2.5f, 0)));
    // Touching at x = 10 is no overlap, in line with the open far edge.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.Overlaps(Rect(9.5f, 4.5f, 5, 5)));
}

TEST(Bounds, ContainsIsClosedAndEncapsulateGrows) {
    // The second argument is the full size, so the box runs from -1 to 1 on each axis.
    Bounds b(Vector3::Zero(), {2, 2, 2});
    struct Case { Vector3 p; bool inside; };
    for (Case c : {Case{{1, 1, 1}, true}, Case{{-1, -1, -1}, true}, Case{{0, 0, 0}, true},
                   Case{{1.001f, 0, 0}, false}, Case{{0, 0, -1.001f}, false}}) {
        EXPECT_EQ(b.Contains(c.p), c.inside) << c.p;
    }
    // Only the maximum x has to move, to 3, which shifts the centre to (-1 + 3) / 2 = 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(Near(b.GetMin(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.GetMax(), {3, 1, 1}));
    EXPECT_TRUE(Near(b.center, {1, 0, 0}));
    // This box starts at x = 3 and merely touches, which counts; the next starts at 3.1 and
    // misses.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({4.1f, 0, 0}, {2, 2, 2})));
}

TEST(Vector3, ApproximateEqualityAndHelpers) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    // A vector this short becomes zero instead of being divided by its tiny length.
    EXPECT_EQ(Vector3(0.000001f, 0, 0).Normalized().SqrMagnitude(), 0.0f);

    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0}));
    // The normal needn't have unit length: 10 / 25 of (0,5,0) takes exactly 2 off y. A zero normal
    // gives the vector back unchanged.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()), {1, 2, 3}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), {1, 1, 0}), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90.0f, 1e-3f);

    const Vector2 flat = Vector3(1, 2, 3);
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_TRUE(flat == Vector2(1, 2));
    EXPECT_TRUE(lifted == Vector3(4, 5, 0));

    Vector3 velocity;
    Vector3 p;
    // The velocity carries over from call to call. 300 frames make 5 seconds, 25 times the
    // smoothing time, enough to settle.
    for (int i = 0; i < 300; ++i) p = Vector3::SmoothDamp(p, {3, 4, 0}, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    EXPECT_TRUE(Near(p, {3, 4, 0}, 1e-3f));
}

TEST(Color, ConversionsAndLerp) {
    // Channels outside 0 to 1 are clamped before being stored as bytes.
    const Color32 c = Color(0.5f, 1.5f, -1.0f, 1.0f);
    EXPECT_EQ(c, Color32(128, 255, 0, 255));  // 127.5 rounds to even
    EXPECT_TRUE(Color(Color32(255, 0, 51, 255)) == Color(1, 0, 0.2f, 1));
    EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 2) == Color::White());
    EXPECT_TRUE(Color::Lerp(Color::Clear(), Color::Red(), 0.5f) == Color(0.5f, 0, 0, 0.5f));
    // The byte blend cuts 127.5 down to 127, unlike the conversion above, which rounds it to 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
}
