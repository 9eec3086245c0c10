#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/ReadyPanel.h"
#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/UI/Canvas.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class ReadyPanelTest : public PanelsTest::Fixture {};

// Waking takes the controls like any panel and listens to the pointer source; destroying the
// panel drops the listener, so a later press reaches no dead panel.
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
    source->OnPointerDown(nullptr);

    Engine::Object::Destroy(go);
    Frame();
    source->OnPointerDown(nullptr);
    EXPECT_EQ(source->Down.Count(), 0u);
}

TEST_F(ReadyPanelTest, WithoutPointerSourceIsAPlainPanel) {
    auto* panel = Make<ReadyPanel>("Ready");
    EXPECT_TRUE(panel->GetControls().empty());
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 0u);
}

}  // namespace
