#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Engine/Tween/TransformTweens.h"
#include "Engine/Core/StateReset.h"
#include "TweenTestSupport.h"

namespace {

using namespace Engine;

// Stands in for any object with transform accessors (the tweens are written against those).
struct Node : Object {
    // World and local values are separate fields that do not affect each other, so tweens of both
    // kinds can run on one node without mixing.
    Vector3 position, localPosition, localScale = Vector3::One();
    Quaternion rotation = Quaternion::Identity(), localRotation = Quaternion::Identity();
    Vector3 GetPosition() const { return position; }
    void SetPosition(Vector3 v) { position = v; }
    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 v) { localPosition = v; }
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 v) { localScale = v; }
    Quaternion GetRotation() const { return rotation; }
    void SetRotation(Quaternion q) { rotation = q; }
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q) { localRotation = q; }
};

struct Graphic : Object {
    // The accessors store values as given, with no clamping, so any limit seen in a test comes
    // from the tween.
    Color color = Color::White();
    float fill = 1.0f;
    float volume = 0.5f;
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetFillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
    float GetVolume() const { return volume; }
    void SetVolume(float v) { volume = v; }
};

class TransformTweens : public TweenTest::TweenFixture {
protected:
    Node node;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle of the rotated x axis in the xy plane, in degrees (-180, 180].
float ZAngle(Quaternion q) {
    // The angle is read from a rotated vector because q and -q are the same rotation, so comparing
    // components could fail for equal results.
    const Vector3 r = q * Vector3::Right();
    return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

TEST_F(TransformTweens, PositionsScaleAndAxesCombine) {
    node.position = {1, 2, 3};
    Tweens::Move(&node, Vector3(3, 4, 5), 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(&node, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(&node, -10.0f, 2.0f).SetEase(Ease::Linear);  // runs alongside the x tween
    Tweens::Scale(&node, 3.0f, 1.0f).SetEase(Ease::Linear);
    // After 0.5 s the x tween is halfway to 10, but the y tween lasts 2 s and has covered only a
    // quarter of -10. Each leaves the other's axis alone.
    Step(0.5f);
    ExpectNear(node.position, {2, 3, 4});
    ExpectNear(node.localPosition, {5, -2.5f, 0});
    ExpectNear(node.localScale, {2, 2, 2});
    Step(1.5f);
    ExpectNear(node.localPosition, {10, -10, 0});
    ExpectNear(node.localScale, {3, 3, 3});
}

struct RotateCase {
    RotateMode mode;
    // For Additive, endZ is the amount to add to the start; for the other two modes it is the
    // angle to reach.
    float startZ, endZ;
    float halfZ;  // z angle of the result at half time
    float endAngle;
};

TEST_F(TransformTweens, RotationModes) {
    const RotateCase cases[] = {
        {RotateMode::Shortest, 0.0f, 270.0f, -45.0f, -90.0f},   // 270 is reached by turning -90
        {RotateMode::Beyond360, 0.0f, 270.0f, 135.0f, -90.0f},  // the long way, as written
        {RotateMode::Additive, 90.0f, 720.0f, 90.0f, 90.0f},    // two whole turns added
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Engine::ResetProcessState();
        node.localRotation = Quaternion::Euler(0, 0, c.startZ);
        float quarterZ = 0.0f;
        Tweens::LocalRotate(&node, Vector3(0, 0, c.endZ), 1.0f, c.mode).SetEase(Ease::Linear);
        Step(0.25f);
        // For Additive the start, middle and end all read 90 degrees, so a tween that never turned
        // would pass without this sample at a quarter of the time.
        quarterZ = ZAngle(node.localRotation);
        Step(0.25f);
        EXPECT_NEAR(ZAngle(node.localRotation), c.halfZ, 1e-2f);
        Step(0.5f);
        EXPECT_NEAR(ZAngle(node.localRotation), c.endAngle, 1e-2f);
        if (c.mode == RotateMode::Additive) {
            EXPECT_NEAR(quarterZ, -90.0f, 1e-2f);  // 90 + 180: it kept turning
        }
    }
}

TEST_F(TransformTweens, ShakeStaysWithinStrengthFadesAndEndsAtTheOrigin) {
    auto sample = [&](std::uint32_t seed) {
        Engine::ResetProcessState();
        // Each run resets, seeds and sets the same origin, so two traces can differ only through
        // the seed.
        TweenManager::SeedShakes(seed);
        node.localPosition = {10, 20, 0};
        Tweens::ShakePosition(&node, 1.0f, Vector3(2, 1, 0), 20, 90.0f, true);
        std::vector<Vector3> trace;
        // Fifty steps of 0.02 s cover the full second, so the last sample is the finished state.
        for (int i = 0; i < 50; ++i) {
            Step(0.02f);
            trace.push_back(node.localPosition);
        }
        return trace;
    };
    const std::vector<Vector3> a = sample(7), b = sample(7), c = sample(8);
    float early = 0.0f, late = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vector3 offset = a[i] - Vector3(10, 20, 0);
        EXPECT_LE(std::fabs(offset.x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 1.0f + 1e-4f);
        // An axis with strength 0 must not move at all, so this is compared exactly.
        EXPECT_EQ(offset.z, 0.0f);
        // The first 12 samples (up to 0.24 s) are compared with the last 12 (from 0.78 s); the
        // largest offset must have shrunk, which shows the fade.
        if (i < 12) early = std::fmax(early, offset.Magnitude());
        if (i >= 38) late = std::fmax(late, offset.Magnitude());
        EXPECT_EQ(a[i].x, b[i].x);  // same seed, same shake
    }
    EXPECT_GT(early, late);
    // With tolerance 0 the shake has to end exactly on its origin, so repeated shakes cannot make
    // an object drift.
    ExpectNear(a.back(), {10, 20, 0}, 0.0f);
    bool differs = false;
    // One differing sample is enough, since two seeds may agree at single points.
    for (std::size_t i = 0; i < a.size(); ++i) differs |= a[i].x != c[i].x;
    EXPECT_TRUE(differs);
}

TEST_F(TransformTweens, ShakeScaleLoopsFromTheSameOrigin) {
    node.localScale = {1, 1, 1};
    // A loop count of -1 repeats without end, so the tween is still playing after its 0.4 s have
    // passed.
    Tween t = Tweens::ShakeScale(&node, 0.4f, Vector3(0.7f, 0.7f, 0), 30, 90.0f, true).SetLoops(-1);
    Step(0.39f);
    Step(0.01f);  // end of the first loop: back at the origin
    ExpectNear(node.localScale, {1, 1, 1}, 1e-4f);
    Step(0.1f);
    EXPECT_TRUE(t.IsPlaying());
    // The total is now 0.8 s, the end of the second loop. Had that loop taken a shaken scale as
    // its origin, the result would not be 1 again.
    Step(0.3f);
    ExpectNear(node.localScale, {1, 1, 1}, 1e-4f);
}

TEST_F(TransformTweens, PathRunsThroughWaypointsAtEvenSpeed) {
    node.position = {0, 0, 0};
    Tweens::MovePath(&node, {Vector3(1, 0, 0), Vector3(3, 0, 0)}, 1.0f, 10).SetEase(Ease::Linear);
    Step(0.5f);
    // The path is 3 long, so half the time gives 1.5. With equal time for each segment it would be
    // at the first waypoint, x = 1.
    EXPECT_NEAR(node.position.x, 1.5f, 0.02f);  // by distance, not by segment
    Step(0.5f);
    ExpectNear(node.position, {3, 0, 0});

    // A curved path passes through its waypoints.
    Engine::ResetProcessState();
    node.position = {0, 0, 0};
    Tween t = Tweens::MovePath(&node, {Vector3(1, 1, 0), Vector3(2, 0, 0)}, 1.0f, 20).SetEase(Ease::Linear);
    // The start value is larger than any distance on this path, so the first step replaces it.
    float closest = 10.0f;
    for (int i = 0; i < 100; ++i) {
        Step(0.01f);
        closest = std::fmin(closest, Vector3::Distance(node.position, Vector3(1, 1, 0)));
    }
    EXPECT_LT(closest, 0.02f);
    Step(0.01f);  // a hundred float hundredths fall just short of 1
    ExpectNear(node.position, {2, 0, 0});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweens, DestroyedTransformKillsItsTweensBeforeAnyWrite) {
    auto owned = std::make_unique<Node>();
    Node* raw = owned.get();
    // Auto-kill is off, so the death of the target is what ends this tween.
    Tween t = Tweens::Move(raw, Vector3(1, 1, 1), 1.0f).SetAutoKill(false);
    Step(0.5f);
    owned.reset();
    t.Rewind();  // would write through a dangling pointer if the target were not checked
    Step(0.5f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweens, GraphicBindingsFadeFillAndVolume) {
    Graphic g;
    g.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::Fade(&g, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::FillAmount(&g, 0.0f, 1.0f).SetEase(Ease::InBack);     // overshoots below 0 unclamped
    Tweens::Volume(&g, 0.0f, 1.0f).SetEase(Ease::Linear).SetFrom();  // from 0 to the current 0.5
    // SetFrom swaps the ends and writes the new start at once, so the volume is already 0 before
    // any step. A quarter of the way to 0.5 is then 0.125.
    EXPECT_EQ(g.volume, 0.0f);
    Step(0.25f);
    EXPECT_NEAR(g.color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(g.color.r, 0.2f, 1e-6f);
    EXPECT_GT(g.fill, 1.0f - 1e-6f);  // InBack goes above the start first: clamped to 1
    EXPECT_NEAR(g.volume, 0.125f, 1e-4f);
    // This tween starts while Fade still runs on the same colour. Fade changes only the alpha, so
    // red still reaches 1.
    Tweens::ColorTo(&g, Color(1, 1, 1, 1), 0.5f).SetEase(Ease::Linear);
    Step(0.75f);
    EXPECT_EQ(g.fill, 0.0f);
    EXPECT_NEAR(g.volume, 0.5f, 1e-4f);
    EXPECT_NEAR(g.color.r, 1.0f, 1e-4f);
}

}  // namespace
