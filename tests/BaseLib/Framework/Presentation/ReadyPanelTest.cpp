#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/ReadyPanel.h"
#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/UI/Canvas.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class ReadyPanelTest : public PanelsTest::Fixture {};

// Waking takes the controls like any panel and listens to the pointer source; a real press
// (with event data: one without is dropped by the source) reaches its handler, which changes
// nothing, and the listeners after it. Destroying the panel drops the listener, so a later press
// reaches no dead panel.
TEST_F(ReadyPanelTest, ListensToPressesForItsLifetime) {
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* source = canvas->AddComponent<CanvasPointerEvent>();

    Engine::GameObject* go = Engine::GameObject::Create("Ready", canvas->GetTransform());
    go->SetActive(false);
    auto* panel = go->AddComponent<ReadyPanel>();
    panel->CanvasPointerEvent = source;
    auto* prompt = Make<Prompt>("Prompt", panel);
    prompt->GetGameObject()->SetActive(false);
    go->SetActive(true);

    EXPECT_EQ(source->Down.Count(), 1u);
    EXPECT_EQ(panel->GetControls().size(), 1u);
    EXPECT_TRUE(prompt->GetGameObject()->IsActiveSelf());

    int heardAfterPanel = 0;
    source->Down.Add([&](Engine::Vector2, Engine::Vector2, Engine::PointerEventData* data) {
        heardAfterPanel += data != nullptr;
    });
    Engine::PointerEventData press;
    press.pressPosition = {40, 60};
    press.position = press.pressPosition;
    source->OnPointerDown(&press);
    EXPECT_EQ(heardAfterPanel, 1);
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);
    EXPECT_TRUE(go->IsActiveSelf());
    EXPECT_TRUE(prompt->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), GameState::None);

    Engine::Object::Destroy(go);
    Frame();
    EXPECT_EQ(source->Down.Count(), 1u);  // the panel's listener is gone, the other stays
    source->OnPointerDown(&press);
    EXPECT_EQ(heardAfterPanel, 2);
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);
}

TEST_F(ReadyPanelTest, WithoutPointerSourceIsAPlainPanel) {
    auto* panel = Make<ReadyPanel>("Ready");
    EXPECT_TRUE(panel->GetControls().empty());
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);
}

}  // namespace
