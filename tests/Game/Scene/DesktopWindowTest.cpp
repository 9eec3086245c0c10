// The shipped scene in a real window (SDL's dummy video driver): what a desktop window does that a
// phone's screen never does, told to the game through the window system's own events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/Presentation/ScreenAdaptive.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Screen.h"
#include "Sdk/Ads/FullScreenPresenter.h"
#include "ShippedSceneFixture.h"

namespace GameTest {
namespace {

class DesktopWindow : public ShippedScene {
protected:
    void SetUp() override {
        ShippedScene::SetUp();
        Engine::ApplicationOptions options;
        options.Headless = false;
        // Small: the software renderer draws every frame.
        options.WindowWidth = 270;
        options.WindowHeight = 480;
        ASSERT_TRUE(Engine::Application::Open(options));
        ASSERT_TRUE(Engine::RenderPipeline::InstallForApplication());
        m_Window = static_cast<SDL_Window*>(Engine::Application::GetBackend()->GetNativeWindow());
        ASSERT_TRUE(m_Window);
    }

    void Push(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        e.window.windowID = SDL_GetWindowID(m_Window);
        SDL_PushEvent(&e);
    }

    static bool IsBlack(const Engine::Texture& image, int x, int topDownY) {
        const Engine::Color32 c = image.TopDownData()[topDownY * image.GetWidth() + x];
        return c.r == 0 && c.g == 0 && c.b == 0;
    }

    SDL_Window* m_Window = nullptr;
};

// Every new shape is decided again: wider than 9:16, the screen is the view between bars at the
// sides; taller, the camera is letterboxed; back at 9:16, neither.
TEST_F(DesktopWindow, EveryResizeDecidesTheShapeAgain) {
    Load();
    Engine::Camera* camera = Engine::Camera::GetMain();
    struct Case {
        int Width, Height;
        int ScreenWidth;
        float ViewHeight;  // of the camera's viewport, normalised
    };
    const float tall = (540.0f / 1170.0f) / 0.5625f;
    for (const Case c : {Case{900, 600, 338, 1.0f}, Case{540, 1170, 540, tall}, Case{540, 960, 540, 1.0f},
                         Case{540, 1170, 540, tall}}) {
        SCOPED_TRACE(::testing::Message() << c.Width << "x" << c.Height);
        SDL_SetWindowSize(m_Window, c.Width, c.Height);
        Frames(2);
        EXPECT_EQ(Engine::Screen::GetWidth(), c.ScreenWidth);
        EXPECT_EQ(Engine::Screen::GetHeight(), c.Height);
        const Engine::Rect rect = camera->GetRect();
        EXPECT_FLOAT_EQ(rect.width, 1.0f);
        EXPECT_NEAR(rect.height, c.ViewHeight, 1e-5f);
        EXPECT_NEAR(rect.y + rect.height / 2.0f, 0.5f, 1e-5f);

        const auto image = Engine::RenderPipeline::GetBackend()->ReadPixels();
        ASSERT_EQ(image->GetWidth(), c.Width);
        const int bar = (c.Width - c.ScreenWidth) / 2;
        const int top = static_cast<int>(std::lround((1.0f - c.ViewHeight) / 2.0f * static_cast<float>(c.Height)));
        EXPECT_EQ(bar > 0, IsBlack(*image, bar / 2, c.Height / 2)) << "the bars at the sides";
        EXPECT_EQ(top > 0, IsBlack(*image, c.Width / 2, top / 2)) << "the bar above";
        EXPECT_FALSE(IsBlack(*image, c.Width / 2, c.Height / 2)) << "the view";
    }
    // One painter of the bars, however often the shape changed.
    EXPECT_EQ(camera->GetGameObject()->GetComponents<Framework::RefreshViewPort>().size(), 1u);
}

// Minimised or out of focus, the game stands still where it is, a full-screen ad's countdown
// included; minimised, nothing is drawn. The pause hooks still run (the score is saved).
TEST_F(DesktopWindow, MinimisedOrUnfocusedTheGameStandsStillAndGoesOnWhereItWas) {
    Online();
    ConsentSettled();
    Load();
    // While the boot curtain is up, its phoenix climbs step by step in a looping tween sequence
    // and its decorations spin every frame.
    Engine::Transform* phoenix = Find<Engine::Transform>("LeftPhoenix");
    Engine::Transform* spinning = Find<Engine::Transform>("Decoration");
    ASSERT_TRUE(phoenix && spinning);
    const std::filesystem::path score = Framework::DataBase::FullPath(Framework::ScoreData::sr_DataFileName);
    ASSERT_FALSE(std::filesystem::exists(score));

    constexpr int c_Away = 64 * 2;
    for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}) {
        SCOPED_TRACE(away == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "unfocused");
        Push(away);
        Frame();
        const float time = Engine::Time::GetTime();
        const float unscaled = Engine::Time::GetUnscaledTime();
        const Engine::Vector3 at = phoenix->GetLocalPosition();
        const Engine::Quaternion turned = spinning->GetLocalRotation();
        const int drawn = Engine::RenderPipeline::GetFrameCount();
        Frames(c_Away);
        EXPECT_EQ(Engine::Time::GetTime(), time);
        EXPECT_EQ(Engine::Time::GetUnscaledTime(), unscaled);
        EXPECT_EQ(phoenix->GetLocalPosition(), at);
        EXPECT_EQ(spinning->GetLocalRotation(), turned);
        EXPECT_EQ(Engine::RenderPipeline::GetFrameCount() - drawn, away == SDL_WINDOWEVENT_MINIMIZED ? 0 : c_Away);

        Push(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED);
        Frames(32);  // long enough for one of the phoenix's steps
        EXPECT_GT(Engine::Time::GetTime(), time);
        EXPECT_NE(phoenix->GetLocalPosition(), at);
        EXPECT_NE(spinning->GetLocalRotation(), turned);
    }
    Framework::SerializeHelper::WaitForPendingSaves();
    EXPECT_TRUE(std::filesystem::exists(score)) << "the pause hooks did not run";

    // A rewarded ad pays out after its countdown; minimised, the countdown waits.
    auto& hub = Framework::Business::AdHub::GetSingleton();
    ASSERT_TRUE(RunUntil([&] { return hub.IsRewardReady(); }, 30.0f));
    ASSERT_TRUE(hub.ShowReward(nullptr));
    ASSERT_TRUE(RunUntil([] { return Sdk::Ads::FullScreenPresenter::GetCurrent().has_value(); }, 1.0f));
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    const float watched = Sdk::Ads::FullScreenPresenter::GetCurrent()->Elapsed;
    Frames(64 * 20);  // longer than the whole countdown
    ASSERT_TRUE(Sdk::Ads::FullScreenPresenter::GetCurrent()) << "the ad ran on while minimised";
    EXPECT_EQ(Sdk::Ads::FullScreenPresenter::GetCurrent()->Elapsed, watched);
    Push(SDL_WINDOWEVENT_RESTORED);
    Frames(32);
    ASSERT_TRUE(Sdk::Ads::FullScreenPresenter::GetCurrent());
    EXPECT_NEAR(Sdk::Ads::FullScreenPresenter::GetCurrent()->Elapsed, watched + 0.5f, 0.05f);
}

}  // namespace
}  // namespace GameTest
