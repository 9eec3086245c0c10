/*
 * Checks how anchors, pivot, size delta and anchored position turn into a local rect, a local
 * position and world corners, and how the anchored position is read back after something moves.
 * Tests without a canvas hang a child under a plain parent, call the setters and compare at once,
 * with no update pass in between. Tests with a canvas run ForceUpdateCanvases after changing the
 * screen or scaler and before reading, so that the new scale has been applied.
 */
#include <gtest/gtest.h>

#include "Engine/UI/RectTransform.h"
#include "Engine/Core/StateReset.h"
#include "UIFixture.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

class RectTransformTest : public UITest::Fixture {
protected:
    // A 400 x 200 parent (pivot at its centre) at the world origin, no canvas.
    RectTransform* Parent() {
        RectTransform* p = RectTransform::Of(Engine::GameObject::Create("Parent"));
        p->SetSizeDelta({400, 200});
        return p;
    }
    RectTransform* Child(RectTransform* parent) {
        return RectTransform::Of(Engine::GameObject::Create("Child", parent->GetTransform()));
    }
};

// EXPECT rather than ASSERT, so one wrong case in a table does not stop the rest; the label tells
// which one failed.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndStretchPlaceTheRect) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 rectMin, rectSize;  // local rect
        Vector2 localPosition;       // of the pivot, in the parent's space
    };
    // The size is the anchor span plus sizeDelta, and rectMin is minus pivot times size. For
    // "horizontal stretch, top" the span is 400 x 0, so the size is 400 x 60 and rectMin (-200,
    // -60); the anchors lie at y = 100 in the parent, and the anchored -10 puts the pivot at y =
    // 90. With stretched anchors the pivot also picks the reference point between them: "stretch,
    // pivot left" measures from x = -200.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {-25, -15}, {50, 30}, {10, 20}},
        {"bottom-left anchor, pivot corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {0, 0}, {50, 30}, {-195, -95}},
        {"top-right anchor, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {-50, -30}, {50, 30}, {195, 95}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100}, {400, 200}, {0, 0}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80}, {380, 160}, {0, 0}},
        {"horizontal stretch, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {-200, -60}, {400, 60}, {0, 90}},
        {"stretch, pivot left", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, -100}, {400, 200}, {-200, 0}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        RectTransform* rt = Child(parent);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        const Engine::Rect r = rt->GetRect();
        ExpectNear(r.GetMin(), c.rectMin, c.name);
        ExpectNear(r.GetSize(), c.rectSize, c.name);
        const Vector3 lp = rt->GetTransform()->GetLocalPosition();
        ExpectNear({lp.x, lp.y}, c.localPosition, c.name);
        // The getter must undo the setter, whatever the anchors and pivot.
        ExpectNear(rt->GetAnchoredPosition(), c.anchored, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsAreCornersFromTheAnchors) {
    RectTransform* rt = Child(Parent());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // Offsets move the corners in from the stretched anchors, so the width is 400 - 10 - 30 = 360
    // and the height 200 - 20 - 40 = 140.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectNear(rt->GetRect().GetSize(), {360, 140}, "size");
    ExpectNear(rt->GetOffsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt->GetOffsetMax(), {-30, -40}, "offsetMax");
    const auto corners = rt->GetWorldCorners();  // parent at the origin, 400 x 200 centred
    ExpectNear({corners[0].x, corners[0].y}, {-190, -80}, "bottom-left");
    ExpectNear({corners[2].x, corners[2].y}, {170, 60}, "top-right");
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransformChain) {
    RectTransform* parent = Parent();
    parent->GetTransform()->SetPosition({100, 50, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    RectTransform* rt = Child(parent);
    // With the centred pivot this spans x -5..15 and y -5..5 in the parent's space.
    rt->SetSizeDelta({20, 10});
    rt->SetAnchoredPosition({5, 0});
    const auto c = rt->GetWorldCorners();
    // Local bottom-left (-5, -5) -> scaled (-10, -10) -> turned 90 degrees -> (10, -10).
    const Vector3 expected[4] = {{110, 40, 0}, {90, 40, 0}, {90, 80, 0}, {110, 80, 0}};
    // Corners run bottom-left, top-left, top-right, bottom-right in the local rect, and keep that
    // order after the turn, so index 0 is no longer the lowest left point in the world.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-3f) << i;
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
    Engine::Canvas* canvas = MakeCanvas();
    RectTransform* topRight = Child(canvas->GetRectTransform());
    topRight->SetAnchorMin({1, 1});
    topRight->SetAnchorMax({1, 1});
    topRight->SetAnchoredPosition({-50, -50});
    Engine::Canvas::ForceUpdateCanvases();
    // A lambda, so the corners are computed again after the resize instead of being kept from the
    // first layout.
    auto corner = [&] { return topRight->GetWorldCorners()[2]; };  // screen pixels: scale 0.5
    // The anchored -50 units are -25 pixels at scale 0.5, and half of the 100-unit size adds 25
    // back, so the top-right corner touches the screen's corner.
    EXPECT_NEAR(corner().x, 540 - 25 + 25, 1e-2f);
    EXPECT_NEAR(corner().y, 960 - 25 + 25, 1e-2f);

    Engine::Screen::SetSize(720, 960);  // wider: the canvas grows to 1440 x 1920 at scale 0.5
    Engine::Canvas::ForceUpdateCanvases();
    ExpectNear(topRight->GetAnchoredPosition(), {-50, -50}, "kept");
    EXPECT_NEAR(corner().x, 720, 1e-2f);
    EXPECT_NEAR(corner().y, 960, 1e-2f);

    // A tween moving the local position moves the anchored position with it.
    Vector3 lp = topRight->GetTransform()->GetLocalPosition();
    // Both positions are in the parent's units, so -10 here is -10 there, with no canvas scale
    // involved.
    topRight->GetTransform()->SetLocalPosition({lp.x - 10, lp.y, lp.z});
    ExpectNear(topRight->GetAnchoredPosition(), {-60, -50}, "moved");
}

TEST_F(RectTransformTest, ReparentingReadsTheAnchoredPositionAfresh) {
    RectTransform* a = Parent();
    RectTransform* b = RectTransform::Of(Engine::GameObject::Create("B"));
    b->SetSizeDelta({100, 100});
    b->GetTransform()->SetPosition({300, 0, 0});
    RectTransform* rt = Child(a);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({0, 0});  // at a's bottom-left, world (-200, -100)
    // The second argument keeps the world position, so the anchored position has to change to
    // describe the same place under b.
    rt->GetTransform()->SetParent(b->GetTransform(), true);
    // Has to come after SetParent, so that b is the parent it follows.
    rt->FollowParent();
    const Vector3 world = rt->GetTransform()->GetPosition();
    EXPECT_NEAR(world.x, -200, 1e-3f);
    EXPECT_NEAR(world.y, -100, 1e-3f);
    // Relative to b's bottom-left (250, -50).
    ExpectNear(rt->GetAnchoredPosition(), {-450, -50}, "against the new parent");
}

TEST_F(RectTransformTest, ScalerMapsTheReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and match 1 the height ratio against 1080 x 1920. In between
    // they blend geometrically: 540 x 1920 has ratios 0.5 and 1, and match 0.5 gives sqrt(0.5 * 1)
    // = 0.7071, where a plain average would give 0.75.
    const Case cases[] = {{540, 960, 0, 0.5f}, {1080, 1920, 1, 1.0f}, {1080, 960, 1, 0.5f}, {1080, 960, 0, 1.0f},
                          {540, 1920, 0.5f, 0.70710677f}};
    for (const Case& c : cases) {
        // Comes before the screen size and the canvas are set up, so that a case does not inherit
        // them from the one before.
        Engine::ResetProcessState();
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Canvas* canvas = MakeCanvas();
        canvas->GetComponent<Engine::CanvasScaler>()->m_MatchWidthOrHeight = c.match;
        Engine::Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        const Engine::Rect r = canvas->GetRectTransform()->GetRect();
        // The canvas rect is in canvas units and must cover the whole screen once scaled: 540
        // pixels at 0.7071 are about 763.7 units.
        EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.height), 1e-2f);
    }
}

}  // namespace
