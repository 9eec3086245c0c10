/*
 * Checks the camera's conversions between screen pixels, viewport fractions and world points, the
 * choice and drawing order of cameras, and the screen's size and orientation. Screen size and the
 * camera's rectangle together fix the visible area, so each conversion test sets the size first.
 * The fixture creates the objects and advances frames.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/Screen.h"

namespace {

using Engine::Rect;
using Engine::Vector3;

class CameraTest : public RenderTest::Fixture {};

// The same 0.001 tolerance serves world units and pixels; the label tells which conversion failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, ScreenAndWorldConvertBothWaysWithAndWithoutALetterbox) {
    // The portrait reference screen: the camera sees 10 units high, 5.625 wide, centred on (0, 3).
    Engine::Screen::SetSize(1080, 1920);
    // The first argument is half the visible height: 5 gives 10 units, and 10 x 0.5625 = 5.625
    // wide. The edges are therefore x = -2.8125 to 2.8125 and y = -2 to 8.
    Engine::Camera* camera = MakeMainCamera(5.0f, {0, 3, -10});
    EXPECT_FLOAT_EQ(camera->GetAspect(), 0.5625f);
    const struct {
        Vector3 screen;
        Vector3 world;
    } full[] = {
        {{540, 960, 10}, {0, 3, 0}},
        {{0, 0, 10}, {-2.8125f, -2, 0}},  // y is measured from the bottom edge
        {{1080, 1920, 5}, {2.8125f, 8, -5}},
    };
    for (const auto& c : full) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "full: screen to world");
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "full: world to screen");
    }
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {2.8125f, 8, 0}, "full: viewport to world");

    // A taller screen letterboxed back to 9:16: the viewport is 1080 x 1920 pixels, 210 up.
    Engine::Screen::SetSize(1080, 2340);
    // The rectangle is given in fractions of the screen: 210 + 1920 + 210 = 2340 pixels, which
    // leaves equal bars above and below.
    camera->SetRect(Rect(0, 210.0f / 2340.0f, 1, 1920.0f / 2340.0f));
    EXPECT_NEAR(camera->GetAspect(), 0.5625f, 1e-5f);  // the aspect follows the viewport
    EXPECT_EQ(camera->GetPixelHeight(), 1920);
    const struct {
        Vector3 screen;
        Vector3 world;
    } boxed[] = {
        {{540, 1170, 10}, {0, 3, 0}},
        {{0, 210, 10}, {-2.8125f, -2, 0}},
        {{540, 0, 10}, {0, -3.09375f, 0}},  // inside the bottom bar: below the view
    };
    for (const auto& c : boxed) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "boxed: screen to world");
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "boxed: world to screen");
    }
    ExpectNear(camera->ScreenToViewportPoint({540, 210, 0}), {0.5f, 0, 0}, "boxed: screen to viewport");

    // Without the letterbox the same screen stretches the view: a wider aspect.
    camera->SetRect(Rect(0, 0, 1, 1));
    EXPECT_NEAR(camera->GetAspect(), 1080.0f / 2340.0f, 1e-6f);
    // An explicit aspect replaces the one derived from the viewport until ResetAspect.
    camera->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
    camera->ResetAspect();
    EXPECT_NEAR(camera->GetAspect(), 1080.0f / 2340.0f, 1e-6f);
}

TEST_F(CameraTest, RotatedCameraConvertsThroughItsPose) {
    Engine::Screen::SetSize(200, 200);
    Engine::Camera* camera = MakeMainCamera(1.0f, {5, 0, -10});
    camera->GetTransform()->SetEulerAngles({0, 0, 90});  // the camera's up is world -x
    // At 100 pixels per unit, one unit towards -x is 100 pixels up from the centre (100, 100), at
    // distance 10.
    ExpectNear(camera->WorldToScreenPoint({4, 0, 0}), {100, 200, 10}, "up the screen");
    // Off centre on both axes and at another depth: it should pass through screen point (30, 70,
    // 12) on the way.
    const Vector3 p{5.3f, -0.7f, 2.0f};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, "round trip");
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCameraAndCamerasDrawByDepth) {
    EXPECT_EQ(Engine::Camera::GetMain(), nullptr);
    Engine::Camera* ui = Make<Engine::Camera>("UI Camera");
    ui->SetDepth(5);
    Engine::Camera* main = MakeMainCamera();
    Engine::Camera* back = Make<Engine::Camera>("Back");
    back->SetDepth(-3);
    // The UI camera was created first and is enabled, but it is not chosen.
    EXPECT_EQ(Engine::Camera::GetMain(), main);
    // Sorted by ascending depth, not by creation: -3 first, 5 last.
    EXPECT_EQ(Engine::Camera::GetAllCameras(), (std::vector<Engine::Camera*>{back, main, ui}));

    main->SetEnabled(false);
    EXPECT_EQ(Engine::Camera::GetMain(), nullptr);
    main->SetEnabled(true);
    // Deactivating the owning object hides the camera as well, even though the component itself
    // stays enabled.
    main->GetGameObject()->SetActive(false);
    EXPECT_EQ(Engine::Camera::GetMain(), nullptr);
    main->GetGameObject()->SetActive(true);
    EXPECT_EQ(Engine::Camera::GetMain(), main);
    Engine::Object::Destroy(main->GetGameObject());
    // A frame runs before the check, so the camera need only be gone by then, not at the Destroy
    // call itself.
    Frame();
    EXPECT_EQ(Engine::Camera::GetMain(), nullptr);
}

TEST_F(CameraTest, ScreenRaisesResizedOnlyOnChangeAndReportsOrientationFromItsShape) {
    std::vector<std::pair<int, int>> sizes;
    Engine::Screen::Resized.Add([&](int w, int h) { sizes.emplace_back(w, h); });
    Engine::Screen::SetSize(540, 960);  // the default: no change
    Engine::Screen::SetSize(960, 540);
    Engine::Screen::SetSize(960, 540);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{960, 540}}));
    EXPECT_EQ(Engine::Screen::GetOrientation(), Engine::ScreenOrientation::LandscapeLeft);
    Engine::Screen::SetAutorotateToLandscapeLeft(false);
    // The shape is still landscape, but with the left variant disallowed the right one is
    // reported.
    EXPECT_EQ(Engine::Screen::GetOrientation(), Engine::ScreenOrientation::LandscapeRight);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    // An explicit orientation wins over the shape, which is still 960 x 540.
    EXPECT_EQ(Engine::Screen::GetOrientation(), Engine::ScreenOrientation::Portrait);
}

}  // namespace
