/*
 * Exercises the small helpers that wrap scene objects, cameras, vectors, tweens and lines, and
 * then the countdown component. Most helpers are static calls whose effect is read back at once;
 * destroying, tweening and counting down need frames to pass. Much of the checking goes to the
 * quiet cases, where null, empty or unsuitable input must leave things alone or give a fixed
 * fallback. The conversions without a camera argument depend on the main camera that the fixture
 * registers.
 */
#include <vector>

#include "BaseLib/Framework/Scene/CameraEx.h"
#include "BaseLib/Framework/Scene/CountdownLife.h"
#include "BaseLib/Framework/Scene/LineRendererEx.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "BaseLib/Framework/Scene/TransformEx.h"
#include "BaseLib/Framework/Scene/Vector.h"
#include "BaseLib/Framework/Scene/VectorEx.h"
#include "Engine/Core/Layers.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/UI/Image.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector2;
using Engine::Vector3;

// Compares each component within a tolerance, since projections and rotations do not come out
// exact.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Counts hook runs, which tells a real change of state from a repeated request.
class Switches : public Engine::Behaviour {
public:
    int Enables = 0;
    int Disables = 0;
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

class SceneHelpersTest : public SceneKitTest::Fixture {};

TEST_F(SceneHelpersTest, SwitchesRunHooksOnlyWhenTheFlagChanges) {
    auto* s = Make<Switches>("Panel");
    Engine::GameObject* panel = s->GetGameObject();
    SceneObjectEx::SetActiveEx(panel, true);
    BehaviourEx::SetEnableEx(s, true);
    EXPECT_EQ(s->Enables, 1);  // only the creation's
    // Deactivating the object reaches the behaviour's OnDisable. The repeat must not run it again.
    SceneObjectEx::SetActiveEx(panel, false);
    SceneObjectEx::SetActiveEx(panel, false);
    EXPECT_EQ(s->Disables, 1);
    SceneObjectEx::SetActiveEx(panel, true);
    // The object is active again here, so this time the component's own flag causes the second
    // disable.
    BehaviourEx::SetEnableEx(s, false);
    BehaviourEx::SetEnableEx(s, false);
    EXPECT_EQ(s->Enables, 2);
    EXPECT_EQ(s->Disables, 2);
    EXPECT_FALSE(s->IsEnabled());
    // A null target is accepted and does nothing.
    SceneObjectEx::SetActiveEx(nullptr, true);
    BehaviourEx::SetEnableEx(nullptr, true);
}

TEST_F(SceneHelpersTest, ChangeLayerMovesTheObjectOrItsWholeSubtreeToANamedLayer) {
    Engine::Layers::SetLayerName(8, "Effects");
    struct Case {
        const char* name;
        const char* layerName;
        bool isRecursively;
        int parent, child, grandchild;  // layers after the call; all start on 3
    };
    // The blank name joins an ordinary space with U+3000, the ideographic space. Like an unknown
    // name, it must leave all three objects on layer 3.
    const Case cases[] = {
        {"one object", "Effects", false, 8, 3, 3},
        {"the subtree, inactive parts too", "Effects", true, 8, 8, 8},
        {"back to the default layer", "Default", true, 0, 0, 0},
        {"a name that is no layer", "Nothing", true, 3, 3, 3},
        {"a blank name", " \u3000", true, 3, 3, 3},
        {"an empty name", "", true, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because a layer change stays on the objects.
        Engine::GameObject* parent = Engine::GameObject::Create("Parent");
        Engine::GameObject* child = Engine::GameObject::Create("Child", parent->GetTransform());
        Engine::GameObject* grandchild = Engine::GameObject::Create("Grandchild", child->GetTransform());
        // The recursion has to reach inactive objects too.
        grandchild->SetActive(false);
        // Layer 3 differs from both targets, 8 and 0, so a change cannot go unnoticed.
        for (Engine::GameObject* go : {parent, child, grandchild}) go->SetLayer(3);
        SceneObjectEx::ChangeLayer(parent, c.layerName, c.isRecursively);
        EXPECT_EQ(parent->GetLayer(), c.parent);
        EXPECT_EQ(child->GetLayer(), c.child);
        EXPECT_EQ(grandchild->GetLayer(), c.grandchild);
    }
    SceneObjectEx::ChangeLayer(nullptr, "Effects", true);
}

TEST_F(SceneHelpersTest, OrthographicSizeAndScreenToWorld) {
    Engine::Screen::SetSize(1080, 1920);
    Engine::Camera* camera = MakeMainCamera(5.0f, {0, 3, -10});
    // Preset to values no view can have, so the checks below prove that both were written.
    float halfHeight = -1, halfWidth = -1;
    EXPECT_EQ(CameraEx::GetOrthographicSize(camera, halfHeight, halfWidth), 5.0f);
    EXPECT_EQ(halfHeight, 5.0f);
    // Half width is half height times aspect: 5 * 1080 / 1920.
    EXPECT_FLOAT_EQ(halfWidth, 2.8125f);

    // The screen centre, with the given camera and with the registered one.
    ExpectNear(VectorEx::ScreenToWorld({540, 960}, camera), {0, 3, 0});
    ExpectNear(VectorEx::ScreenToWorld({540, 960}), {0, 3, 0});
    // The corner is measured from the camera at y = 3: 3 - 5 = -2.
    ExpectNear(VectorEx::ScreenToWorld({0, 0}), {-2.8125f, -2, 0}, "y from the bottom");
    // A single number is converted as a position, not a length: pixel 1080 is the right edge, half
    // a view from the centre.
    EXPECT_NEAR(SingleEx::ScreenToWrold(1080), 2.8125f, 1e-4f);
    // The z of a screen point is the depth in front of the camera, from -10 to 0.
    ExpectNear(VectorEx::WorldToScreen({0, 3, 0}), {540, 960, 10});

    // Letterboxed to a 9:16 viewport 210 pixels up a taller screen: the view keeps its size.
    Engine::Screen::SetSize(1080, 2340);
    camera->SetRect(Engine::Rect(0, 210.0f / 2340.0f, 1, 1920.0f / 2340.0f));
    // The middle of the viewport is 210 + 1920 / 2 = 1170 pixels up.
    ExpectNear(VectorEx::ScreenToWorld({540, 1170}), {0, 3, 0}, "letterboxed centre");
    EXPECT_EQ(CameraEx::GetOrthographicSize(camera, halfHeight, halfWidth), 5.0f);
    // The width follows the viewport's shape, not the taller screen's; 5 * 1080 / 2340 would give
    // about 2.31.
    EXPECT_NEAR(halfWidth, 2.8125f, 1e-4f);

    camera->SetOrthographic(false);
    // Without an orthographic view both outputs are zeroed as well, so the earlier sizes do not
    // linger.
    EXPECT_EQ(CameraEx::GetOrthographicSize(camera, halfHeight, halfWidth), 0.0f);
    EXPECT_EQ(halfHeight, 0.0f);
    EXPECT_EQ(halfWidth, 0.0f);
    EXPECT_EQ(CameraEx::GetOrthographicSize(nullptr, halfHeight, halfWidth), 0.0f);

    Engine::Object::Destroy(camera->GetGameObject());
    // The camera is gone only after the frame ends. From then on the registered lookup finds
    // nothing and the conversions fall back to zero.
    Frame();
    EXPECT_EQ(VectorEx::ScreenToWorld({540, 960}), Vector3::Zero());
    EXPECT_EQ(VectorEx::WorldToScreen({1, 1, 0}), Vector3::Zero());
}

TEST_F(SceneHelpersTest, PixelsBoundsAndCentres) {
    Engine::Screen::SetSize(1080, 1920);
    // This test makes no camera, so the 192 pixels per unit do not come from one.
    EXPECT_EQ(VectorEx::WorldToPixel({1, 2, 0}), Vector2(192, 384));
    EXPECT_EQ(SingleEx::WorldToPixel(0.5f), 96.0f);

    // Points on an edge count as inside, on all four sides.
    struct Case { Vector2 p; bool inside; } cases[] = {
        {{0, 0}, true}, {{-1, 0}, true}, {{0, 2}, true}, {{1, -2}, true}, {{1.01f, 0}, false}, {{0, 2.01f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(VectorEx::ContainedIn(c.p, -1, 1, -2, 2), c.inside) << c.p.x << "," << c.p.y;

    const std::vector<Vector3> points{{1, 5, 0}, {-3, 1, 2}, {0, 0, 0}};
    // The middle of the enclosing box, not the average: y runs from 0 to 5 and gives 2.5, where
    // the mean would be 2.
    EXPECT_EQ(VectorEx::GetCenter(&points), Vector3(-1, 2.5f, 1));
    const std::vector<Vector3> none;
    EXPECT_EQ(VectorEx::GetCenter(&none), Vector3::Zero());
    // Null and empty differ: an empty list gives zero, a missing one infinity.
    EXPECT_EQ(VectorEx::GetCenter(nullptr).x, Engine::Mathf::Infinity);
    const std::vector<Engine::Bounds> boxes{Engine::Bounds({0, 0, 0}, {2, 2, 2}), Engine::Bounds({4, 0, 0}, {2, 4, 2})};
    EXPECT_EQ(BoundsEx::GetCenter(&boxes), Vector3(2, 0, 0));
}

TEST_F(SceneHelpersTest, AnglesAndRotations) {
    // The angle is signed: counter-clockwise from the first direction to the second is positive,
    // and swapping them flips the sign.
    EXPECT_NEAR(Vector::AngleOfDirection({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector::AngleOfDirection({0, 1, 0}, {1, 0, 0}), -90.0f, 1e-4f);
    ExpectNear(Vector::Rotate(Vector3(1, 0, 0), 90.0f), {0, 1, 0});
    ExpectNear(Vector::AngleToEuler(30.0f), {0, 0, 30});
    Vector3 axis;
    EXPECT_NEAR(Vector::QuaternionToAngle(Vector::AngleToQuaternion(40.0f, {0, 1, 0}), axis), 40.0f, 1e-3f);
    ExpectNear(axis, {0, 1, 0});
    // The unit vector at that angle from the x axis, (cos, sin).
    const Vector2 up = SingleEx::Rotation(90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);

    // In the object's own frame: a turn about its local up after it was tilted about z.
    Engine::Transform* t = Engine::GameObject::Create("Arrow")->GetTransform();
    t->SetLocalEulerAngles({0, 0, 90});
    Vector::Rotate(t->GetGameObject(), 90.0f, Vector3::Up());
    // The turn stands on the right of the product, so it happens in the tilted frame and the arrow
    // ends along (0, 0, -1). With the factors swapped it would stay at (0, 1, 0).
    ExpectNear(t->GetRight(), (Engine::Quaternion::Euler(0, 0, 90) * Engine::Quaternion::Euler(0, 90, 0)) * Vector3::Right());
}

TEST_F(SceneHelpersTest, TransformAndLineHelpers) {
    Engine::Transform* root = Engine::GameObject::Create("Root")->GetTransform();
    for (const char* name : {"A", "B", "C"}) Engine::GameObject::Create(name, root);
    TransformEx::DestroyAllChildren(root);
    EXPECT_EQ(root->GetChildCount(), 3);  // the end of the frame removes them
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);

    root->SetPosition({1, 2, 3});
    // Only y changes; the other two coordinates are written back as they were.
    TransformEx::SetPosY(root, 7);
    EXPECT_EQ(root->GetPosition(), Vector3(1, 7, 3));
    TransformEx::SetPosX(nullptr, 1);

    // No tween is made without a completion callback, nor for a duration of zero.
    EXPECT_FALSE(TransformEx::CreateScaleTweener(root, Vector3::One(), 0.5f, Engine::Ease::Linear, nullptr));
    EXPECT_FALSE(TransformEx::CreateScaleTweener(root, Vector3::One(), 0.0f, Engine::Ease::Linear, [] {}));
    int completions = 0;
    Engine::Tween grow =
        TransformEx::CreateScaleTweener(root, Vector3(2, 2, 2), 0.25f, Engine::Ease::Linear, [&] { ++completions; });
    Frames(4);
    EXPECT_EQ(root->GetLocalScale(), Vector3::One());  // created paused
    grow.Play();
    // 0.25 s is two frames. The two extra ones show that completion is reported once.
    Frames(4);
    EXPECT_EQ(root->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(grow.IsActive());  // kept for replaying

    auto* line = Make<Engine::LineRenderer>("Line");
    LineRendererEx::StopDraw(line);
    EXPECT_FALSE(line->IsEnabled());
    LineRendererEx::StartDraw(line);
    EXPECT_TRUE(line->IsEnabled());
    LineRendererEx::Draw(line, false, {{0, 0, 0}});  // one point: nothing
    // Too few points are refused before anything is touched, so the line stays in world space.
    EXPECT_TRUE(line->GetUseWorldSpace());
    EXPECT_EQ(line->GetPositionCount(), 0);
    LineRendererEx::Draw(line, false, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    EXPECT_FALSE(line->GetUseWorldSpace());
    EXPECT_EQ(line->GetPositionCount(), 3);
    LineRendererEx::StopDraw(line);
    // Stopping also undoes the local space that the last Draw switched on.
    EXPECT_TRUE(line->GetUseWorldSpace());
}

// Builds countdowns and counts their TimeUp events in the fixture.
class CountdownTest : public SceneKitTest::Fixture {
protected:
    int m_TimeUps = 0;
    // The image of the countdown made last, or null when it was made without one.
    Engine::Image* m_Image = nullptr;
    CountdownLife* MakeCountdown(float totalTime, bool withImage = true) {
        auto* go = Engine::GameObject::Create("Countdown");
        // Enabling starts the run, so the object stays inactive until the image, the total time
        // and the listener are in place.
        go->SetActive(false);
        m_Image = withImage ? go->AddComponent<Engine::Image>() : nullptr;
        auto* life = go->AddComponent<CountdownLife>();
        life->TotalTime = totalTime;
        life->TimeUp.Add([this] { ++m_TimeUps; });
        go->SetActive(true);
        return life;
    }
};

TEST_F(CountdownTest, DrainsAndRaisesTimeUpOnce) {
    CountdownLife* life = MakeCountdown(4);
    Frames(16);  // 2 s
    EXPECT_FLOAT_EQ(life->GetFillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(m_Image->GetFillAmount(), 0.5f);
    // 31 frames are 3.875 s, one short of the end.
    Frames(15);
    EXPECT_EQ(m_TimeUps, 0);
    Frame();  // 4 s
    EXPECT_EQ(m_TimeUps, 1);
    EXPECT_EQ(life->GetFillAmount(), 0.0f);
    EXPECT_EQ(m_Image->GetFillAmount(), 0.0f);
    // Five more seconds must not raise the event again.
    Frames(40);
    EXPECT_EQ(m_TimeUps, 1);
}

TEST_F(CountdownTest, DisablingAbandonsTheRunAndEnablingRestartsIt) {
    CountdownLife* life = MakeCountdown(4);
    Frames(24);  // 3 s
    life->SetEnabled(false);
    // Five seconds, far more than the one that was left, so a run still going would have ended
    // here.
    Frames(40);
    EXPECT_EQ(m_TimeUps, 0);
    life->SetEnabled(true);
    // This check proves the restart; the count below would also be 1 if the run had resumed at 3
    // s.
    EXPECT_EQ(life->GetElapsed(), 0.0f);
    Frames(32);
    EXPECT_EQ(m_TimeUps, 1);
}

TEST_F(CountdownTest, WithoutAnImageItStillRunsOut) {
    CountdownLife* life = MakeCountdown(1, false);
    Frames(8);
    EXPECT_EQ(m_TimeUps, 1);
    // The end is still reported on time, but the elapsed time is not advanced without an image.
    EXPECT_EQ(life->GetElapsed(), 0.0f);  // nothing to show the time on
}

TEST_F(CountdownTest, AnEmptyCountdownIsOverOnTheNextFrame) {
    for (float total : {0.0f, -2.0f}) {
        // The counter belongs to the fixture and would carry over from the previous total.
        m_TimeUps = 0;
        CountdownLife* life = MakeCountdown(total);
        // Enabling alone does not raise the event, even with no time to count.
        EXPECT_EQ(m_TimeUps, 0);
        Frame();
        EXPECT_EQ(m_TimeUps, 1) << total;
        EXPECT_EQ(life->GetFillAmount(), 0.0f) << total;  // not NaN
        EXPECT_EQ(m_Image->GetFillAmount(), 0.0f) << total;
        Engine::Object::Destroy(life->GetGameObject());
        // Lets the destruction take effect before the next countdown is built.
        Frame();
    }
}

}  // namespace
