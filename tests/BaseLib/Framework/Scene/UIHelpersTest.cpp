/*
 * Checks conversions between world and canvas positions, and the layout groups added by
 * SceneObjectEx. A conversion uses the rectangle it is given or, without one, the canvas and
 * rectangle registered in RuntimeData. The canvas mode then decides whether it measures through
 * the camera or by the canvas size. Order matters in these tests: the screen and camera are set
 * first, the canvas is laid out next, and only then are positions converted or read.
 */
#include <string>

#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "BaseLib/Framework/Scene/VectorEx.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutGroup.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector3;

// The tolerance is in canvas units, where values run to hundreds, so it is looser than one for
// world units would be.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class UIHelpersTest : public SceneKitTest::Fixture {
protected:
    // A root canvas on its own object, laid out for the current screen.
    static Engine::Canvas* MakeCanvas(Engine::RenderMode mode, Engine::Camera* camera, bool registered) {
        auto* canvas = Make<Engine::Canvas>("UICanvas");
        canvas->SetRenderMode(mode);
        canvas->SetWorldCamera(camera);
        // The canvas gets its size from this pass; an overlay conversion done before it would work
        // with a stale size.
        Engine::Canvas::ForceUpdateCanvases();
        if (registered) {
            // Both keys are filled, because the lookup without an argument needs the canvas as
            // well as its rectangle.
            RuntimeData<Engine::Canvas>::GetSingleton().Set(RuntimeKey::UICanvas, canvas, false);
            RuntimeData<Engine::RectTransform>::GetSingleton().Set(RuntimeKey::UICanvasRectTrans,
                                                                   canvas->GetRectTransform(), false);
        }
        return canvas;
    }
};

TEST_F(UIHelpersTest, CanvasConversionsFollowTheCameraOrTheCanvasSize) {
    // The camera at (0, 3, -10), ortho 5: a 1920-pixel-high view is 10 units, 192 pixels a unit.
    // Letterboxed, a 9:16 viewport sits 210 pixels up a 1080 x 2340 screen: a camera canvas
    // keeps the view's size, an overlay covers the whole output (2340 / 10 a unit).
    struct Case {
        const char* name;
        bool letterboxed;
        Engine::RenderMode mode;
        // Decides the route: registered rows pass no rectangle, the others hand theirs over.
        bool registered;
        Vector3 world;
        // Camera rows measure from the camera: (1, 4) lies (1, 1) from (0, 3), times 192. Overlay
        // rows measure from the world origin: 4 * 192 = 768, or 4 * 234 = 936 on the taller
        // screen.
        Vector3 canvas;
    } cases[] = {
        {"camera", false, Engine::RenderMode::ScreenSpaceCamera, true, {1, 4, 0}, {192, 192, 0}},
        {"camera letterboxed", true, Engine::RenderMode::ScreenSpaceCamera, false, {1, 4, 0}, {192, 192, 0}},
        {"camera, z dropped", false, Engine::RenderMode::ScreenSpaceCamera, true, {-2, 3, 5}, {-384, 0, 0}},
        {"overlay", false, Engine::RenderMode::ScreenSpaceOverlay, true, {1, 4, 0}, {192, 768, 0}},
        {"overlay letterboxed", true, Engine::RenderMode::ScreenSpaceOverlay, false, {1, 4, 0}, {234, 936, 0}},
    };
    for (const Case& c : cases) {
        // Clears what the previous row registered, so an unregistered row cannot be answered by an
        // older canvas.
        StartOver();
        Engine::Screen::SetSize(1080, c.letterboxed ? 2340 : 1920);
        Engine::Camera* camera = MakeMainCamera(5.0f, {0, 3, -10});
        if (c.letterboxed) camera->SetRect(Engine::Rect(0, 210.0f / 2340.0f, 1, 1920.0f / 2340.0f));
        Engine::Canvas* canvas = MakeCanvas(c.mode, camera, c.registered);
        // Null sends the conversion to the registered canvas.
        const Engine::RectTransform* rect = c.registered ? nullptr : canvas->GetRectTransform();

        const Vector3 onCanvas = VectorEx::WorldToUniteUICanvas(c.world, rect);
        ExpectNear(onCanvas, c.canvas, c.name);
        // Depth is lost on the way to the canvas, so the way back ends at z = 0 even for the row
        // that started at 5.
        ExpectNear(VectorEx::UniteUICanvasToWorld(onCanvas, rect), {c.world.x, c.world.y, 0}, std::string(c.name) + " back");
        if (c.registered && c.world.y == 4) {
            // The single-number form is called without a rectangle, hence only for registered
            // rows. Those all use the 1920-pixel screen, so one factor of 192 fits them.
            const float x = SingleEx::WorldToUniteUICanvas(1);
            EXPECT_NEAR(x, 192.0f, 1e-3f) << c.name;
            EXPECT_NEAR(SingleEx::UniteUICanvasToWorld(x), 1.0f, 1e-4f) << c.name;
        }
    }
}

TEST_F(UIHelpersTest, CanvasConversionsWithoutACanvasGiveZero) {
    // Nothing is registered yet, which gives zero rather than a failure.
    EXPECT_EQ(VectorEx::WorldToUniteUICanvas({1, 2, 0}), Vector3::Zero());
    EXPECT_EQ(SingleEx::UniteUICanvasToWorld(3), 0.0f);

    // A rectangle without a canvas, and a registered rectangle without the registered canvas.
    auto* plain = Engine::RectTransform::Of(Engine::GameObject::Create("Panel"));
    EXPECT_EQ(VectorEx::WorldToUniteUICanvas({1, 2, 0}, plain), Vector3::Zero());
    // One key of the two is not enough.
    RuntimeData<Engine::RectTransform>::GetSingleton().Set(RuntimeKey::UICanvasRectTrans, plain, false);
    EXPECT_EQ(VectorEx::UniteUICanvasToWorld({1, 2, 0}), Vector3::Zero());

    // An overlay of no size yet: zero, not infinities.
    auto* canvas = Make<Engine::Canvas>("UICanvas");
    // The way back divides by the canvas size, which is zero here.
    canvas->GetRectTransform()->SetSizeDelta({0, 0});
    EXPECT_EQ(VectorEx::UniteUICanvasToWorld({1, 2, 0}, canvas->GetRectTransform()), Vector3::Zero());
}

TEST_F(UIHelpersTest, LayoutGroupsCentreTheirChildren) {
    Engine::Screen::SetSize(1080, 1920);
    auto* canvas = Make<Engine::Canvas>("UICanvas");
    struct Case {
        bool vertical;
        // When off, children keep their own 100 x 100; when on, the group gives them their
        // preferred size.
        bool childControl;
        // The pair is centred as a block without spacing, so each centre is half a child from the
        // middle: 50, or 30 across and 20 down when controlled. In a vertical group the first
        // child is the upper one.
        Vector3 first, second;
        Engine::Vector2 size;
    } cases[] = {
        // Two 100 x 100 children (60 x 40 preferred) in a 400 x 400 panel.
        {false, false, {-50, 0, 0}, {50, 0, 0}, {100, 100}},
        {true, false, {0, 50, 0}, {0, -50, 0}, {100, 100}},
        {false, true, {-30, 0, 0}, {30, 0, 0}, {60, 40}},
        {true, true, {0, 20, 0}, {0, -20, 0}, {60, 40}},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.vertical ? "vertical" : "horizontal") + (c.childControl ? " controlled" : "");
        Engine::GameObject* panel = Engine::GameObject::Create("Panel", canvas->GetTransform());
        Engine::RectTransform::Of(panel)->SetSizeDelta({400, 400});
        // The two calls return different pointer types. Casting one to the base lets the
        // conditional expression settle on a common type.
        Engine::LayoutGroup* group = c.vertical
                                         ? static_cast<Engine::LayoutGroup*>(SceneObjectEx::AddVerticalLayoutGroup(panel, c.childControl))
                                         : SceneObjectEx::AddHorizontalLayoutGroup(panel, c.childControl);
        // Fatal, since the positions below mean nothing without a group.
        ASSERT_TRUE(group) << name;
        Engine::RectTransform* children[2];
        for (auto*& child : children) {
            auto* element = Make<Engine::LayoutElement>("Item");
            element->m_PreferredWidth = 60;
            element->m_PreferredHeight = 40;
            child = element->GetRectTransform();
            // Items are created on their own and join the panel here, after the group exists; the
            // layout has to pick them up.
            child->GetTransform()->SetParent(panel->GetTransform());
        }
        // Runs the layout now, so the positions can be read without waiting for a frame.
        Engine::Canvas::ForceUpdateCanvases();
        ExpectNear(children[0]->GetTransform()->GetLocalPosition(), c.first, name);
        ExpectNear(children[1]->GetTransform()->GetLocalPosition(), c.second, name);
        EXPECT_EQ(children[0]->GetRect().GetSize(), c.size) << name;
        // Removes the panel before the next case adds its own to the same canvas.
        Engine::Object::Destroy(panel);
        Frame();
    }
    // Without a panel there is nothing to attach to, and the result is empty.
    EXPECT_FALSE(SceneObjectEx::AddHorizontalLayoutGroup(nullptr, true));
    EXPECT_FALSE(SceneObjectEx::AddVerticalLayoutGroup(nullptr, false));
}

}  // namespace
