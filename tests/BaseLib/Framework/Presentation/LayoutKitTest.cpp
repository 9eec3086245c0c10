/*
 * Checks the helpers that reset rectangles, measure them in pixels and lay copies out in a circle.
 * Rectangles are built under a parent of known size, so each expected value can be worked out by
 * hand from anchors and insets. The circle test places copies around a shifted centre, once as its
 * children and once at the scene root, and expects the same world poses both ways. Empty, null and
 * unsuitable inputs close the tests and must leave things unchanged or yield an empty result.
 */
#include <limits>
#include <string>
#include <vector>

#include "BaseLib/Framework/Presentation/Layout.h"
#include "BaseLib/Framework/Presentation/RectTransformEx.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector2;
using Engine::Vector3;

class LayoutKit : public PanelsTest::Fixture {
protected:
    // A 400 x 200 parent (pivot centred) and a child rectangle placed off-centre.
    Engine::RectTransform* Child() {
        auto* parent = Engine::RectTransform::Of(Engine::GameObject::Create("Parent"));
        parent->SetSizeDelta({400, 200});
        auto* child = Engine::RectTransform::Of(Engine::GameObject::Create("Child", parent->GetTransform()));
        // Pivot, size, position and scale all start away from the values a reset gives, so a
        // property the reset failed to touch shows up.
        child->SetPivot({0, 0});
        child->SetSizeDelta({10, 10});
        child->GetTransform()->SetLocalPosition({7, 9, 3});
        child->GetTransform()->SetLocalScale({2, 2, 2});
        return child;
    }
};

// An empty component, there to give the copied prefab a type.
class Marker final : public Engine::Behaviour {};

TEST_F(LayoutKit, ResetForms) {
    struct Case {
        const char* name;
        void (*reset)(Engine::RectTransform*);
        Vector2 size;
        Vector2 anchorMin, anchorMax;
    };
    // Sizes follow from the 400 x 200 parent. Anchors from (0, 0) to (0.5, 1) span 0.5 * 400 = 200
    // by 1 * 200 = 200. Insets leave 400 - 10 - 20 = 370 by 200 - 30 - 40 = 130.
    const std::vector<Case> cases{
        {"fill", [](Engine::RectTransform* r) { RectTransformEx::Reset(r); }, {400, 200}, {0, 0}, {1, 1}},
        {"box", [](Engine::RectTransform* r) { RectTransformEx::Reset(r, 120, 80); }, {120, 80}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"anchors", [](Engine::RectTransform* r) { RectTransformEx::Reset(r, Vector2{0, 0}, Vector2{0.5f, 1}); },
         {200, 200}, {0, 0}, {0.5f, 1}},
        // left 10, right 20, bottom 30, top 40
        {"insets", [](Engine::RectTransform* r) { RectTransformEx::Reset(r, Engine::Vector4{10, 20, 30, 40}); },
         {370, 130}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        Engine::RectTransform* rect = Child();
        c.reset(rect);
        EXPECT_EQ(Vector2(rect->GetRect().width, rect->GetRect().height), c.size) << c.name;
        EXPECT_EQ(rect->GetAnchorMin(), c.anchorMin) << c.name;
        EXPECT_EQ(rect->GetAnchorMax(), c.anchorMax) << c.name;
        EXPECT_EQ(rect->GetPivot(), Vector2(0.5f, 0.5f)) << c.name;
        EXPECT_EQ(rect->GetTransform()->GetLocalScale(), Vector3::One()) << c.name;
    }
    // Position is checked for the full stretch, whose centre is the parent's centre. Uneven insets
    // move it: the rectangle above runs from -190 to 180 across, so its centre is at -5.
    Engine::RectTransform* filled = Child();
    RectTransformEx::Reset(filled);
    EXPECT_EQ(filled->GetTransform()->GetLocalPosition(), Vector3::Zero());

    Engine::RectTransform* untouched = Child();
    // A width of 0 makes the call do nothing at all: even the pivot, which a reset otherwise
    // centres, keeps its old value.
    RectTransformEx::Reset(untouched, 0, 100);
    EXPECT_EQ(untouched->GetPivot(), Vector2(0, 0));
    EXPECT_EQ(untouched->GetSizeDelta(), Vector2(10, 10));
    // The cast picks the overload by type; the call has to return without touching the null
    // pointer.
    RectTransformEx::Reset(static_cast<Engine::RectTransform*>(nullptr));
}

TEST_F(LayoutKit, PixelSizeOnOverlayAndCameraCanvasesOnly) {
    auto* canvas = Make<Engine::Canvas>("Canvas");
    auto* box = Engine::RectTransform::Of(Engine::GameObject::Create("Box", canvas->GetTransform()));
    RectTransformEx::Reset(box, 200, 100);
    Engine::Canvas::ForceUpdateCanvases();

    Vector2 size;
    auto corners = RectTransformEx::GetPixelSize(box, nullptr, size);  // found below the root
    ASSERT_TRUE(corners);
    EXPECT_EQ(size, Vector2(200, 100));
    // Corners 0 and 2 are diagonally opposite, so their difference is the full size.
    EXPECT_EQ((*corners)[2] - (*corners)[0], Vector3(200, 100, 0));

    canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
    EXPECT_FALSE(RectTransformEx::GetPixelSize(box, canvas, size));
    // On failure the size is overwritten with the most negative finite float, so the 200 x 100
    // from the earlier call does not linger.
    EXPECT_EQ(size.x, std::numeric_limits<float>::lowest());
    auto* alone = Engine::RectTransform::Of(Engine::GameObject::Create("Alone"));
    EXPECT_FALSE(RectTransformEx::GetPixelSize(alone, nullptr, size));
}

TEST_F(LayoutKit, LayTurnsCopiesEvenlyAboutTheAxis) {
    Engine::Transform* centre = Engine::GameObject::Create("Centre")->GetTransform();
    centre->SetPosition({2, 0, 0});
    for (const bool isChild : {false, true}) {
        // As a child the builder's pose is local: (1, 0, 0) from the centre; at the root it is
        // the world pose (3, 0, 0). Either way the first copy sits at (3, 0, 0).
        const Engine::Prefab<Marker> prefab([isChild] {
            auto* marker = Engine::GameObject::Create("Copy")->AddComponent<Marker>();
            marker->GetTransform()->SetLocalPosition(isChild ? Vector3{1, 0, 0} : Vector3{3, 0, 0});
            return marker;
        });
        // Four copies are 360 / 4 = 90 degrees apart. The zero axis passed here results in turns
        // about z, as the expected rotations show. From the centre (2, 0, 0) the offset (1, 0, 0)
        // turns to (0, 1, 0), (-1, 0, 0) and (0, -1, 0), which gives the positions below.
        const std::vector<Engine::Component*> copies = Layout::Lay(centre, prefab, 4, Vector3::Zero(), isChild);
        ASSERT_EQ(copies.size(), 4u);
        const Vector3 expected[] = {{3, 0, 0}, {2, 1, 0}, {1, 0, 0}, {2, -1, 0}};
        for (int i = 0; i < 4; ++i) {
            Engine::Transform* t = copies[i]->GetTransform();
            EXPECT_EQ(t->GetPosition(), expected[i]) << "copy " << i << (isChild ? " child" : " root");
            // Copies turn as well as move: copy 3 stands at 270 degrees.
            EXPECT_LT(Engine::Quaternion::Angle(t->GetRotation(), Engine::Quaternion::Euler(0, 0, 90.0f * i)), 0.01f);
            EXPECT_EQ(t->GetParent(), isChild ? centre : nullptr);
        }
    }
    // An empty prefab or a missing centre gives an empty list, not a list of null entries.
    EXPECT_TRUE(Layout::Lay(centre, Engine::Prefab<Marker>(), 4, Vector3::Forward(), true).empty());
    EXPECT_TRUE(Layout::Lay(nullptr, Engine::Prefab<Marker>([] { return Make<Marker>("M"); }), 2, Vector3::Up(), false).empty());
}

}  // namespace
