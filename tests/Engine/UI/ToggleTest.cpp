/*
 * Drives a toggle through its setters and a simulated tap, recording the change events and
 * checking that its check graphic follows the state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Selectable.h"
#include "UIFixture.h"

namespace {

class ToggleTest : public UITest::Fixture {};

TEST_F(ToggleTest, ValueChangedFiresOnEveryChangeProgrammaticOrClicked) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::Toggle* toggle = Make<Engine::Toggle>("Toggle", canvas, {0, 0}, {100, 100});
    toggle->GetGameObject()->AddComponent<UITest::Box>();
    UITest::Box* check = Make("Check", toggle, {0, 0}, {50, 50});
    // Keeps the check mark from taking the tap meant for the toggle beneath it.
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });

    ASSERT_TRUE(toggle->GetIsOn());
    toggle->SetIsOn(true);  // no change, no event
    toggle->SetIsOn(false);
    EXPECT_FALSE(check->IsEnabled());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->IsEnabled());
    // The centre of the 540 x 960 screen, where the toggle sits.
    const Engine::PointerEvent tap[] = {{Engine::PointerEvent::Kind::Down, 0, {270, 480}},
                                        {Engine::PointerEvent::Kind::Up, 0, {270, 480}}};
    Engine::EventSystem::Process(tap);
    EXPECT_FALSE(toggle->GetIsOn());
    toggle->SetIsOn(true);
    // From SetIsOn(false), the tap and the last SetIsOn(true); the silent set adds nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

}  // namespace
