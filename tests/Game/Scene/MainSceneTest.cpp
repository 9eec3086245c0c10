// The whole scene as fuserelay builds it: it loads without an error (every sprite, sound and
// resource found), every control is bound, and the first state shows the boot and start screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Engine/Core/LogCapture.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "Engine/UI/Selectable.h"
#include "LoadedScene.h"

namespace {

using namespace GameTest;

class MainScene : public LoadedScene {};

TEST_F(MainScene, LoadsWithoutErrorsAndBindsEveryControl) {
    EngineTest::LogCapture log;
    LoadToInitialized();

    for (const auto& m : log.Messages)
        EXPECT_TRUE(m.Type != Engine::LogType::Error && m.Type != Engine::LogType::Exception) << m.Text;

    int buttons = 0, toggles = 0;
    for (Engine::GameObject* go : Everything()) {
        if (auto* button = go->GetComponent<Engine::Button>()) {
            ++buttons;
            EXPECT_GT(button->onClick.Count(), 0) << go->GetName() << " does nothing when clicked";
        }
        if (auto* toggle = go->GetComponent<Engine::Toggle>()) {
            ++toggles;
            EXPECT_GT(toggle->onValueChanged.Count(), 0) << go->GetName() << " does nothing when switched";
        }
    }
    EXPECT_GE(buttons, 8);  // start (twice), privacy, credits, more apps, video, continue, watch ad, bonus
    EXPECT_GE(toggles, 1);  // sound

    // Exactly the boot curtain and the start screen among the screens.
    std::vector<std::string> shown;
    for (Engine::GameObject* go : Everything())
        if (go->GetComponent<Framework::StatePanel>() && go->IsActiveInHierarchy()) shown.push_back(go->GetName());
    EXPECT_EQ(shown, (std::vector<std::string>{"StartPanel", "BootPanel"}));
}

}  // namespace
