// Credits, the start-up animation, the logo slide and the rotating decorations.

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "Engine/Core/Time.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/UI/Text.h"
#include "Game/Screens/CopyrightPanel.h"
#include "Game/Screens/InitBootstrapPanel.h"
#include "Game/Screens/LogoTextMove.h"
#include "Game/Screens/Spinners.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Vunel::BaseLib::Common::XmlValueMap;

class CopyrightPanelText : public ScreensWorld {};

// An empty map and no map differ: a section that loaded with no credits clears the text, while one
// that did not load leaves it alone. Order is that of the entries, so Credit2 stays ahead of
// Credit1, and a value of spaces is skipped like an empty one without leaving a blank line.
TEST_F(CopyrightPanelText, OneLinePerCreditInElementOrderSkippingBlankOnes) {
    struct Case {
        std::optional<XmlValueMap> Entries;
        std::string Expected;
    };
    const Case cases[] = {
        {XmlValueMap{{"Credit2", std::string("B")}, {"Credit1", std::string("A")}, {"Credit10", std::string("C")}},
         "B\nA\nC\n"},
        {XmlValueMap{{"Credit1", std::string("A")}, {"Credit2", std::string("")}, {"Credit3", std::string("  ")}}, "A\n"},
        {XmlValueMap{}, ""},
        {std::nullopt, "as in the scene"},  // a section that did not load
    };
    for (const Case& c : cases) {
        // Every case gets a new text with a placeholder, so "cleared" and "never touched" give
        // different results.
        Engine::Text* text = Engine::GameObject::Create("Text")->AddComponent<Engine::Text>();
        text->SetText("as in the scene");
        CopyrightPanel::UpdateText(text, c.Entries);
        EXPECT_EQ(text->GetText(), c.Expected);
    }
    CopyrightPanel::UpdateText(nullptr, XmlValueMap{{"Credit1", std::string("A")}});  // no text: nothing
}

class Screens : public ScreensWorld {};

TEST_F(Screens, TheCreditsPanelFillsItsThreeListsFromTheShippedResource) {
    // Replaces the root under the temporary directory that the fixture set, and does so before the
    // panel starts loading.
    Engine::Resources::SetRoot({});  // the build's assets
    auto* panel = Make<CopyrightPanel>("CopyrightPanel");
    auto text = [&](const char* name) {
        auto* t = Engine::GameObject::Create(name, panel->GetTransform())->AddComponent<Engine::Text>();
        // The placeholder is what the waiting loop below watches for, and it would show in the
        // comparison if a list were never filled.
        t->SetText("unchanged");
        return t;
    };
    panel->TextImageContent = text("Images");
    panel->TextSoundContent = text("Sounds");
    panel->TextVFXContent = text("Effects");
    panel->BtnCopyright_Click();
    // The sections are parsed on worker threads: give them real time.
    for (int i = 0; i < 2000 && panel->TextVFXContent->GetText() == "unchanged"; ++i) {
        // Each pass runs a frame and then sleeps at least 1 ms. The limit of 2000 passes turns a
        // failed load into failed expectations instead of an endless wait.
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // In the order the resource writes them, which is not the order of their element names.
    EXPECT_EQ(panel->TextImageContent->GetText(),
              "Ice creams, gift boxes and phoenixes by Vunel\n"
              "Thirty treats to collect, ten of them bonus ones\n"
              "Lettering: the DejaVu Sans typeface\n");
    EXPECT_EQ(panel->TextSoundContent->GetText(), "Taps, sparks and fanfares made by Vunel\n");
    EXPECT_EQ(panel->TextVFXContent->GetText(), "Fire, sparks and confetti made by Vunel\nThank you for playing!\n");
}

TEST_F(Screens, AMissingCreditsResourceLeavesTheTexts) {
    Engine::Resources::SetRoot(m_Root / "assets");  // holds no Configs/CopyrightPanel
    auto* panel = Make<CopyrightPanel>("CopyrightPanel");
    auto* images = Engine::GameObject::Create("Images", panel->GetTransform())->AddComponent<Engine::Text>();
    images->SetText("scene text");
    panel->TextImageContent = images;
    Show(panel);
    // Fifty frames with at least 50 ms of real time give a late result from a worker thread the
    // chance to overwrite the text, which must not happen.
    for (int i = 0; i < 50; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(images->GetText(), "scene text");
}

class BootAnimation : public ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        // The panel stays inactive until a test shows it, so the three transforms are wired before
        // Start builds the sequence from them.
        Panel = Make<InitBootstrapPanel>("Boot");
        auto phoenix = [&](const char* name, float x, float y) {
            Engine::Transform* t = Engine::GameObject::Create(name, Panel->GetTransform())->GetTransform();
            t->SetLocalPosition(Engine::Vector3(x, y, 0.0f));
            // All three begin hidden; the animation itself has to switch them on and off.
            t->GetGameObject()->SetActive(false);
            return t;
        };
        Left = phoenix("Left", -200.0f, -110.0f);
        Ignite = phoenix("Ignite", -100.0f, 0.0f);
        Right = phoenix("Right", 100.0f, 0.0f);
        Panel->LeftPhoenixTrans = Left;
        Panel->IgnitePhoenixTrans = Ignite;
        Panel->RightPhoenixTrans = Right;
    }

    InitBootstrapPanel* Panel = nullptr;
    Engine::Transform* Left = nullptr;
    Engine::Transform* Ignite = nullptr;
    Engine::Transform* Right = nullptr;
};

// The loop is followed through its visible flags and through the one coordinate that moves for
// each phoenix: y for Left and Right, x for Ignite.
TEST_F(BootAnimation, LoopsEveryThreePointTwoSecondsAndStaysStillOnceDisabled) {
    Show(Panel);
    Step();  // Start builds and plays it; its time runs from the next tween step on
    // One step is taken off because the frame that ran Start has already advanced the clock.
    const float t0 = Engine::Time::GetTime() - c_Dt;
    struct Sample {
        float Time;
        bool Left, Ignite, Right;
        float LeftY, IgniteX, RightY;
    };
    // Times sit between steps so no sample lands on a step's edge.
    const Sample samples[] = {
        {0.1f, true, false, true, -110.0f, -100.0f, 0.0f},
        {0.7f, true, false, true, -55.0f, -100.0f, 0.0f},   // first step 0.45..0.6
        {1.2f, true, true, true, 0.0f, 0.0f, 0.0f},         // ignite on its way (x not checked)
        {1.83f, true, false, true, 110.0f, 130.0f, 55.0f},
        {2.1f, true, false, false, 110.0f, 130.0f, 110.0f},
        {2.5f, false, false, false, 110.0f, 130.0f, 110.0f},
        {3.3f, true, false, true, -110.0f, -100.0f, 0.0f},  // the next loop, back at the start values
    };
    // Samples are in rising order and the clock only moves forward, so a new one must keep that
    // order. Each is checked at the first frame that reaches it: 0.1 s is met after 7 frames, at
    // 0.109 s. The small margin keeps float rounding from adding a frame.
    for (const Sample& s : samples) {
        SCOPED_TRACE("t = " + std::to_string(s.Time));
        while (Engine::Time::GetTime() - t0 < s.Time - 1e-4f) Step();
        EXPECT_EQ(Left->GetGameObject()->IsActiveSelf(), s.Left);
        EXPECT_EQ(Ignite->GetGameObject()->IsActiveSelf(), s.Ignite);
        EXPECT_EQ(Right->GetGameObject()->IsActiveSelf(), s.Right);
        EXPECT_NEAR(Left->GetLocalPosition().y, s.LeftY, 0.5f);
        if (s.Time == 1.2f)
            EXPECT_TRUE(Ignite->GetLocalPosition().x > -100.0f && Ignite->GetLocalPosition().x < 130.0f);
        else
            EXPECT_NEAR(Ignite->GetLocalPosition().x, s.IgniteX, 0.5f);
        EXPECT_NEAR(Right->GetLocalPosition().y, s.RightY, 0.5f);
    }

    // Hiding the panel must end the sequence, not just pause it.
    Show(Panel, false);
    EXPECT_FALSE(Panel->GetSequence().IsActive());
    Show(Panel);
    const float leftY = Left->GetLocalPosition().y;
    // A restarted loop would have moved Left within this second, since its first step begins at
    // 0.45 s.
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Left->GetLocalPosition().y, leftY) << "not rebuilt on a second show";
}

TEST_F(Screens, ALogoSlidesInFromEndXOnEveryShowToTheSamePlace) {
    auto* logo = Make<Vunel::Game::LogoTextMove>("Logo");
    // The resting place is set while the object is inactive, because the logo records it when it
    // first wakes.
    logo->GetTransform()->SetLocalPosition(Engine::Vector3(10.0f, 20.0f, 0.0f));
    Show(logo);
    EXPECT_FLOAT_EQ(logo->GetTransform()->GetLocalPosition().x, 600.0f);
    RunFor(0.2f);
    Show(logo, false);
    // If the resting place were recorded at each show, this one would capture an x part-way
    // through the slide and the logo would stop there instead of at 10.
    Show(logo);  // again in mid-slide
    EXPECT_FLOAT_EQ(logo->GetTransform()->GetLocalPosition().x, 600.0f);
    RunFor(0.5f);
    EXPECT_NEAR(logo->GetTransform()->GetLocalPosition().x, 10.0f, 1e-3f) << "home is where it woke";
    EXPECT_FLOAT_EQ(logo->GetTransform()->GetLocalPosition().y, 20.0f);
}

TEST_F(Screens, DecorationsTurnWithGameTime) {
    // The speeds are set by the setup callbacks before the objects are first shown.
    auto* spin = Make<SpinRotate>("Spin", nullptr, [](SpinRotate& s) { s.rotate_z = 90.0f; });
    auto* turn = Make<rotation>("Turn", nullptr, [](rotation& r) { r.zRotation = 1.0f; });
    Show(spin);
    Show(turn);
    // A second turning running beside the first would bring the angle to about 120 degrees instead
    // of 60.
    turn->clickOn();  // on top of the enable: still one turning
    RunFor(1.0f);
    const float z = spin->GetTransform()->GetLocalEulerAngles().z;
    EXPECT_NEAR(z, 90.0f, 0.5f);
    const float turned = turn->GetTransform()->GetLocalEulerAngles().z;
    EXPECT_NEAR(turned, 60.0f, 2.5f) << "about 60 steps of 1 degree per second";

    // Frames keep running with the scale at 0, so both angles must depend on scaled time and not
    // on the number of frames.
    Engine::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(spin->GetTransform()->GetLocalEulerAngles().z, z, 1e-3f);
    EXPECT_NEAR(turn->GetTransform()->GetLocalEulerAngles().z, turned, 1e-3f);
    // The scale is restored before clickOff, so that the stillness checked last comes from
    // clickOff and not from stopped time.
    Engine::Time::SetTimeScale(1.0f);
    turn->clickOff();
    RunFor(0.5f);
    EXPECT_NEAR(turn->GetTransform()->GetLocalEulerAngles().z, turned, 1e-3f);
}

}  // namespace
}  // namespace ScreensTest
