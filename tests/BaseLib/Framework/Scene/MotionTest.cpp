/*
 * Covers movement driven by frames, movement solved by formula and movement predicted by stepping.
 * MotionLife holds shared movers and advances them on each frame until they arrive or lose their
 * object. The formula and parabola tests need no scene and check mainly what comes back when there
 * is no solution. The trajectory test steps a body by the fixed time step, which is separate from
 * the 0.125 s frame of the fixture.
 */
#include <memory>

#include "BaseLib/Framework/Scene/Launcher.h"
#include "BaseLib/Framework/Scene/Motion.h"
#include "BaseLib/Framework/Scene/MotionLife.h"
#include "BaseLib/Framework/Scene/QuadraticEquation.h"
#include "BaseLib/Framework/Scene/RigidbodyTrajectory.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector3;

class MotionTest : public SceneKitTest::Fixture {};

TEST_F(MotionTest, AMoverArrivesAndIsUnregisteredInTheSameFrame) {
    auto* life = Make<MotionLife>("Motion");
    // The component is already the singleton when Make returns, before a frame has run.
    EXPECT_EQ(MotionLife::GetSingleton(), life);
    Engine::GameObject* box = Engine::GameObject::Create("Box");
    auto mover = std::make_shared<MovingObject>();
    mover->Moving = box;
    mover->Target = {1, 0, 0};
    mover->Speed = 2;
    life->MoveTowards(mover);
    life->MoveTowards(mover);  // registered once
    EXPECT_EQ(life->GetMovingCount(), 1);

    Frames(3);  // 0.25 units per frame of 0.125 s
    EXPECT_FLOAT_EQ(box->GetTransform()->GetPosition().x, 0.75f);
    EXPECT_EQ(life->GetMovingCount(), 1);
    Frame();
    // Compared exactly: the last step has to land on the target, not merely near it.
    EXPECT_EQ(box->GetTransform()->GetPosition().x, 1.0f);
    EXPECT_EQ(life->GetMovingCount(), 0);
    // With the last mover gone there is nothing left to move.
    EXPECT_FALSE(life->CanMove());
}

TEST_F(MotionTest, MoversWithoutSpeedOrObjectAreRefusedOrDropped) {
    auto* life = Make<MotionLife>("Motion");
    Engine::GameObject* box = Engine::GameObject::Create("Box");
    auto still = std::make_shared<MovingObject>();
    still->Moving = box;
    life->MoveTowards(still);  // speed 0: refused
    EXPECT_EQ(life->GetMovingCount(), 0);

    MotionLife::MoveTowards_Left(life, box, 1.0f, 2.0f);
    EXPECT_EQ(life->GetMovingCount(), 1);
    // Destruction is deferred, so the first frame still has a live box. The second one finds it
    // gone and drops the mover.
    Engine::Object::Destroy(box);
    Frame();  // destroyed at the end of this frame
    Frame();
    EXPECT_EQ(life->GetMovingCount(), 0);
}

TEST(MotionFormulas, UniformlyAcceleratedMotionAndItsSentinels) {
    float out = 0;
    EXPECT_FLOAT_EQ(UniformlyAcceleratedMotion::GetShift(2, 3, 1), 12.0f);
    EXPECT_EQ(UniformlyAcceleratedMotion::GetShift(2, -1, 1), c_LowestFloat);
    // From the velocities 1 and 3 at acceleration 2: (9 - 1) / (2 * 2) = 2.
    UniformlyAcceleratedMotion::GetShift(1, 3, 2, out);
    EXPECT_FLOAT_EQ(out, 2.0f);
    UniformlyAcceleratedMotion::GetShift(1, 3, 0, out);
    // Each formula has its own answer for an undefined result: the lowest float for a shift, zero
    // for an acceleration, the largest float for a time. A caller cannot test for one value in all
    // three.
    EXPECT_EQ(out, -3.4028235e38f);
    UniformlyAcceleratedMotion::GetAcceleration(1, 3, 0, out);
    EXPECT_EQ(out, 0.0f);
    // The root of 9 + 2 * (-2) * (-4) = 25.
    UniformlyAcceleratedMotion::GetEndVelocity(3, -2, -4, out);
    EXPECT_FLOAT_EQ(out, 5.0f);
    // Equal velocities need no time even without acceleration; the next call, with different ones,
    // can never get there.
    UniformlyAcceleratedMotion::GetTime(3, 3, 0, out);
    EXPECT_EQ(out, 0.0f);
    UniformlyAcceleratedMotion::GetTime(0, 3, 0, out);
    EXPECT_EQ(out, 3.4028235e38f);
    UniformlyAcceleratedMotion::GetTime(0, 3, 2, out);
    EXPECT_FLOAT_EQ(out, 1.5f);
    EXPECT_FLOAT_EQ(UniformRectilinearModel::GetVelocity(1, 100), 2.0f);
    EXPECT_EQ(UniformRectilinearModel::GetVelocity(0, 100), c_LowestFloat);
}

TEST(MotionFormulas, ParabolaThroughThreePoints) {
    // The points lie on y = x * x, so x = 3 gives 9.
    QuadraticEquation up({0, 0}, {1, 1}, {-1, 1});
    EXPECT_FLOAT_EQ(up.GetA(), 1.0f);
    EXPECT_FLOAT_EQ(up.GetB(), 0.0f);
    EXPECT_FLOAT_EQ(up.GetC(), 0.0f);
    EXPECT_EQ(up.GetOpenDirection(), OpenDirection::Up);
    EXPECT_FLOAT_EQ(up.GetPoint(3), 9.0f);

    QuadraticEquation down({0, 1}, {1, 0}, {-1, 0});
    EXPECT_EQ(down.GetOpenDirection(), OpenDirection::Down);

    // Two points share x = 0 with different y, which no parabola can pass through. The result has
    // no direction and evaluates to zero.
    QuadraticEquation unsolved({0, 0}, {0, 1}, {2, 2});
    EXPECT_EQ(unsolved.GetOpenDirection(), OpenDirection::None);
    EXPECT_EQ(unsolved.GetPoint(5), 0.0f);
}

TEST_F(MotionTest, TrajectoryStepsTheFixedIntegration) {
    auto* body = Make<Rigidbody>("Body");
    body->UseGravity = false;
    body->Velocity = {1, 0, 0};
    const auto line = RigidbodyTrajectory::GetTrajectory(body, 3, 1.0f);
    ASSERT_TRUE(line.has_value());
    ASSERT_EQ(line->size(), 3u);
    // The first point is the position after one interval, not the start: 0.02, 0.04, 0.06 at speed
    // 1.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR((*line)[std::size_t(i)].x, 0.02f * float(i + 1), 1e-6f);

    // A count of 2.5 steps is three fixed steps; the added force acts for the first step.
    PhysicsSettings::FixedDeltaTime = 0.5f;
    const auto pushed = RigidbodyTrajectory::GetTrajectory(body, 1, 2.5f, Vector3(2, 0, 0));
    EXPECT_NEAR((*pushed)[0].x, 3.0f, 1e-6f);  // v = 1 + 2 * 0.5 = 2, three steps of 0.5 s

    body->Mass = 0;
    // A body without mass is refused even though this call adds no force.
    EXPECT_FALSE(RigidbodyTrajectory::GetTrajectory(body, 3, 1.0f).has_value());
    // The cast picks the overload, since a bare nullptr would fit both body types.
    EXPECT_FALSE(RigidbodyTrajectory::GetTrajectory(static_cast<Rigidbody*>(nullptr), 3, 1.0f).has_value());
    auto* flat = Make<Rigidbody2D>("Flat");
    EXPECT_FALSE(RigidbodyTrajectory::GetTrajectory(flat, 0, 1.0f).has_value());
    // The count is valid again here, so the kinematic type is what causes the refusal.
    flat->BodyType = RigidbodyType2D::Kinematic;
    EXPECT_FALSE(RigidbodyTrajectory::GetTrajectory(flat, 3, 1.0f).has_value());

    // Position and velocity are set at once, without a frame, and the zero mass from above does
    // not matter.
    Weapons::Launcher::Launch(body, {0, 4, 0}, {0, 1, 0});
    EXPECT_EQ(body->GetTransform()->GetPosition(), Vector3(0, 4, 0));
    EXPECT_EQ(body->Velocity, Vector3(0, 1, 0));
}

}  // namespace
