/*
 * Checks how a camera's viewport is narrowed so that the picture keeps a wanted aspect on screens
 * of other shapes. One test runs a table of screen sizes and orientation settings through the
 * adaptation and compares the viewport rectangle and whether a refreshing component was attached.
 * Another feeds it cameras and aspects it has to turn down. The last draws a real frame in
 * software, samples rows on both sides of the bar edges and compares the whole picture with a
 * stored one.
 */
#include <gtest/gtest.h>

#include "BaseLib/Framework/Presentation/ScreenAdaptive.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Resources.h"
#include "GoldenPicture.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::ScreenOrientation;

class Letterbox : public PresentationTest::Fixture {};

TEST_F(Letterbox, ViewportsForTheScreens) {
    struct Case {
        const char* name;
        ScreenOrientation setting;
        bool autoPortrait, autoLandscape;
        int width, height;
        // Wanted width divided by height; 0 leaves the choice to the code, which takes 9:16 for
        // portrait and 1.77 for landscape.
        float optimal;
        AspectBenchmark benchmark;
        Engine::Rect expected;
        // Whether RefreshViewPort ends up on the camera. It can be there even when the viewport
        // stays full, as for an exact 9:16 screen.
        bool attached;
    };
    const Engine::Rect full(0, 0, 1, 1);
    // Screen aspect over wanted aspect gives the height to keep, and the rest is split evenly. For
    // 1080 x 2340 that is 0.4615 / 0.5625 = 0.8205, leaving 0.0897 below and above. For 1600 x
    // 1200 it is 1.3333 / 1.77 = 0.7533. With full height the width shrinks instead: 0.5 / 0.5625
    // = 0.8889, with 0.0556 on each side. When all four rotations are allowed the camera is left
    // alone.
    const Case cases[] = {
        {"tall phone, the game's call", ScreenOrientation::Portrait, true, true, 1080, 2340, 0,
         AspectBenchmark::UseFullWidth, {0, 0.0897f, 1, 0.8205f}, true},
        {"9:16 exactly", ScreenOrientation::Portrait, true, true, 1080, 1920, 0, AspectBenchmark::UseFullWidth, full,
         true},
        {"wider than 0.5, full height", ScreenOrientation::PortraitUpsideDown, true, true, 1440, 2560, 0.5f,
         AspectBenchmark::UseFullHeight, {0.0556f, 0, 0.8889f, 1}, true},
        {"wide landscape", ScreenOrientation::LandscapeLeft, true, true, 2400, 1080, 0, AspectBenchmark::None, full,
         true},
        {"4:3 landscape", ScreenOrientation::LandscapeRight, true, true, 1600, 1200, 0, AspectBenchmark::None,
         {0, 0.1234f, 1, 0.7533f}, true},
        {"portrait asked for a landscape aspect", ScreenOrientation::Portrait, true, true, 1080, 2340, 1.5f,
         AspectBenchmark::UseFullWidth, full, true},
        {"auto rotation, portrait only", ScreenOrientation::AutoRotation, true, false, 1080, 2340, 0,
         AspectBenchmark::UseFullWidth, {0, 0.0897f, 1, 0.8205f}, true},
        {"auto rotation, all four", ScreenOrientation::AutoRotation, true, true, 1080, 2340, 0,
         AspectBenchmark::UseFullWidth, full, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the screen settings, because it would wipe them, and it also
        // removes the previous case's camera.
        StartOver();
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetOrientation(c.setting);
        Engine::Screen::SetAutorotateToPortrait(c.autoPortrait);
        Engine::Screen::SetAutorotateToPortraitUpsideDown(c.autoPortrait);
        Engine::Screen::SetAutorotateToLandscapeLeft(c.autoLandscape);
        Engine::Screen::SetAutorotateToLandscapeRight(c.autoLandscape);
        Engine::Camera* camera = MakeMainCamera();
        ScreenAdaptive::OrthographicAdaptive(camera, c.optimal, CameraViewportPos::None, c.benchmark);
        const Engine::Rect r = camera->GetRect();
        // The table holds four decimals, hence the tolerance.
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-4f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-4f);
        EXPECT_EQ(camera->GetComponent<RefreshViewPort>() != nullptr, c.attached);
    }
}

TEST_F(Letterbox, NothingForMissingOrUnfitCameras) {
    Engine::Screen::SetSize(1080, 2340);
    Engine::Screen::SetOrientation(ScreenOrientation::Portrait);
    ScreenAdaptive::OrthographicAdaptive(nullptr, 0, CameraViewportPos::None, AspectBenchmark::UseFullWidth);
    // The same camera is turned down twice for different reasons, first for a negative aspect and
    // then for not being orthographic, so the checks below cover both calls.
    Engine::Camera* camera = MakeMainCamera();
    ScreenAdaptive::OrthographicAdaptive(camera, -1, CameraViewportPos::None, AspectBenchmark::UseFullWidth);
    camera->SetOrthographic(false);
    ScreenAdaptive::OrthographicAdaptive(camera, 0, CameraViewportPos::None, AspectBenchmark::UseFullWidth);
    EXPECT_EQ(camera->GetRect().height, 1.0f);
    EXPECT_EQ(camera->GetComponent<RefreshViewPort>(), nullptr);
    // An aspect has to suit its orientation: below 1 for portrait, above 1 for landscape in these
    // samples. This is why the portrait case asking for 1.5 above keeps the full viewport.
    EXPECT_TRUE(ScreenAdaptive::VerifyAspect(Orientation::Portrait, 0.5625f));
    EXPECT_FALSE(ScreenAdaptive::VerifyAspect(Orientation::Portrait, 1.77f));
    EXPECT_TRUE(ScreenAdaptive::VerifyAspect(Orientation::Landscape, 1.77f));
    EXPECT_FALSE(ScreenAdaptive::VerifyAspect(Orientation::None, 1.0f));
}

// A 1080 x 2340 phone letterboxed to 9:16: black bars above and below, the camera's view between.
TEST_F(Letterbox, GoldenTallPhone) {
    const int w = 1080, h = 2340;
    // The backend gets the same size as the screen, so viewport fractions map onto whole pixel
    // rows.
    Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(w, h));
    Engine::Screen::SetSize(w, h);
    Engine::Screen::SetOrientation(ScreenOrientation::Portrait);
    Engine::Camera* camera = MakeMainCamera(5.0f);
    // The background must not be black, or rows inside the view could not be told from the bars.
    camera->SetBackgroundColor(Engine::Color(0.2f, 0.3f, 0.5f));
    auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("art/placeholder");
    ASSERT_TRUE(atlas);
    // The camera has half height 5, so the arrows at 4.4 and -4.4 sit close to the edges where the
    // bars begin.
    const struct {
        const char* art;
        Engine::Vector3 at;
    } sprites[] = {{"disc", {0, 0, 0}}, {"arrow", {-2, 4.4f, 0}}, {"arrow", {2, -4.4f, 0}}, {"checker", {0, 2.5f, 0}}};
    for (const auto& s : sprites) {
        Engine::GameObject* go = Engine::GameObject::Create(s.art);
        go->GetTransform()->SetPosition(s.at);
        go->GetTransform()->SetLocalScale({3, 3, 1});
        go->AddComponent<Engine::SpriteRenderer>()->SetSprite(atlas->GetSprite(s.art));
    }
    ScreenAdaptive::OrthographicAdaptive(camera, 0, CameraViewportPos::None, AspectBenchmark::UseFullWidth);
    Frame();  // RefreshViewPort takes the camera at Start
    Engine::RenderPipeline::DrawFrame();
    auto picture = Engine::RenderPipeline::GetBackend()->ReadPixels();
    ASSERT_TRUE(picture);

    // The viewport is 1080 x 1920 pixels, 210 up from the bottom.
    const Engine::Color32 black{0, 0, 0, 255};
    auto same = [](Engine::Color32 a, Engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // Picture rows count from the top while the viewport counts from the bottom: row 209 from the
    // bottom is picture row 2130.
    auto at = [&](int x, int yFromBottom) { return picture->GetPixel(x, h - 1 - yFromBottom); };
    // The bars are (2340 - 1920) / 2 = 210 rows each, so rows 0 to 209 and 2130 to 2339 are black.
    // The samples inside the view, 211 and 2128, keep one row away from the edge. The columns are
    // the left edge, the middle and the right edge.
    for (int x : {0, 540, 1079}) {
        EXPECT_TRUE(same(at(x, 0), black));
        EXPECT_TRUE(same(at(x, 209), black));
        EXPECT_TRUE(same(at(x, 2130), black));
        EXPECT_TRUE(same(at(x, 2339), black));
        EXPECT_FALSE(same(at(x, 211), black));
        EXPECT_FALSE(same(at(x, 2128), black));
    }
    // With the default limits not one pixel may have a channel off by more than 6.
    EXPECT_TRUE(PresentationTest::MatchesGolden(*picture, "letterbox-1080x2340"));
}

}  // namespace
