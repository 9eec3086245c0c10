#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Selectable.h"
#include "UIFixture.h"

namespace {

class ScriptedTap : public UITest::Fixture {};

// A headless run with an input script: the scripted tap presses the button, at its time, even
// while the game's clock is stopped.
TEST_F(ScriptedTap, InputScriptPressesAButtonInAHeadlessRun) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "fuserelay-ui-tap.txt";
    {
        std::ofstream out(file);
        // The button covers window pixels (220..320, 430..530) of the 540 x 960 window.
        out << "# tap the button\n0.1 down 270 480\n0.15 up 272 482\n0.2 down 10 10\n0.25 up 10 10\n";
    }
    Engine::ApplicationOptions options;
    options.Headless = true;
    ASSERT_TRUE(Engine::Application::Open(options));
    ASSERT_TRUE(Engine::Input::LoadScript(file));
    std::filesystem::remove(file);
    Engine::UIModule::Install();

    Engine::Canvas* canvas = MakeCanvas();
    auto* button = Make<Engine::Button>("Button", canvas, {0, 0}, {200, 200});
    button->GetGameObject()->AddComponent<UITest::Box>();
    int clicks = 0;
    double clickedAt = -1.0;
    button->onClick.Add([&] {
        ++clicks;
        clickedAt = Engine::Time::GetUnscaledTimeAsDouble();
    });
    Engine::Time::SetTimeScale(0.0f);  // a paused game still takes taps

    Engine::Application::RunFrames(2, 0.05f);  // unscaled time 0.1: the press is down
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(Engine::Input::IsPointerDown(0));
    Engine::Application::RunFrames(10, 0.05f);
    EXPECT_EQ(clicks, 1);  // the second tap, off the button, clicks nothing
    EXPECT_NEAR(clickedAt, 0.15, 1e-4);
    // Window pixels from the top become screen pixels from the bottom.
    EXPECT_EQ(Engine::Input::GetMousePosition(), Engine::Vector2(10, 950));
    Engine::Application::Shutdown();
}

TEST_F(ScriptedTap, MalformedScriptIsRefusedAndLogged) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "fuserelay-ui-bad.txt";
    { std::ofstream(file) << "0.1 down 270 480\n0.2 tap 1 1\n"; }
    EXPECT_FALSE(Engine::Input::LoadScript(file));
    std::filesystem::remove(file);
    EXPECT_FALSE(Engine::Input::HasScript());
    ASSERT_EQ(Log.CountOf(Engine::LogType::Error), 1u);
    EXPECT_NE(Log.Messages[0].Text.find("line 2"), std::string::npos);
}

}  // namespace
