// The whole scene as fuserelay builds it: it loads without an error (every sprite, sound and
// resource found), every control is bound, and the first state shows the boot and start screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../Engine/Core/LogCapture.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/Resources.h"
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

// Templates instantiated during play look their art up again; the scene keeps its atlases, so a
// look-up finds the loaded atlas instead of decoding it anew.
TEST_F(MainScene, KeepsItsAtlasesLoadedForLaterLookUps) {
    Engine::Scene::Load(&Vunel::Game::BuildMainScene);
    Frame();
    for (const char* path : {"art/UIAtlas", "art/BootAtlas", "art/DigitAtlas", "art/AdAtlas"}) {
        auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>(path);
        ASSERT_TRUE(atlas) << path;
        const std::int64_t loaded = atlas->GetInstanceID();
        atlas.reset();
        EXPECT_EQ(Engine::Resources::Load<Engine::SpriteAtlas>(path)->GetInstanceID(), loaded) << path;
    }
}

}  // namespace
