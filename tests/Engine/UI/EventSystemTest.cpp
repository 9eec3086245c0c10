#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Core/StateReset.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Selectable.h"
#include "UIFixture.h"

namespace {

using Engine::EventSystem;
using Engine::PointerEvent;
using Engine::PointerEventData;
using Engine::Vector2;

std::vector<std::string> g_Calls;

// Records every pointer event it receives, with the pointer id.
class Recorder final : public Engine::UIBehaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData* d) override {
        g_Calls.push_back(GetGameObject()->GetName() + ".down" + std::to_string(d->pointerId));
        last = *d;
    }
    void OnPointerUp(PointerEventData* d) override {
        g_Calls.push_back(GetGameObject()->GetName() + ".up" + std::to_string(d->pointerId));
        last = *d;
    }
    PointerEventData last;
};

class EventSystemTest : public UITest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        g_Calls.clear();
        canvas = MakeCanvas();
        canvas->GetGameObject()->AddComponent<Recorder>();
        // A transparent full-screen catcher under everything, as the game's pointer source uses.
        UITest::Box* catcher = Make("Catcher", canvas, {}, {0, 0});
        catcher->GetRectTransform()->SetAnchorMin({0, 0});
        catcher->GetRectTransform()->SetAnchorMax({1, 1});
        catcher->SetColor({1, 1, 1, 0});
        // Screen (135, 240) is canvas (-270, -480) from the centre: panels sit around there.
        panel = Make("Panel", canvas, {-270, -480}, {300, 300});
        button = Make<Engine::Button>("Button", panel, {0, 0}, {100, 100});
        buttonImage = button->GetGameObject()->AddComponent<UITest::Box>();
        button->SetTargetGraphic(buttonImage);
        button->onClick.Add([] { g_Calls.push_back("click"); });
    }
    static void Send(PointerEvent::Kind kind, Vector2 at, int id = 0) {
        const PointerEvent e{kind, id, at};
        EventSystem::Process(std::span<const PointerEvent>(&e, 1));
    }
    static void Tap(Vector2 at, int id = 0) {
        Send(PointerEvent::Kind::Down, at, id);
        Send(PointerEvent::Kind::Up, at, id);
    }

    Engine::Canvas* canvas = nullptr;
    UITest::Box* panel = nullptr;
    Engine::Button* button = nullptr;
    UITest::Box* buttonImage = nullptr;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostTarget) {
    struct Case {
        Vector2 screen;
        const char* hit;
    };
    const Case cases[] = {{{135, 240}, "Button"}, {{135 + 40, 240}, "Panel"}, {{500, 900}, "Catcher"}};
    for (const Case& c : cases) {
        Engine::Canvas::ForceUpdateCanvases();
        const Engine::RaycastResult r = EventSystem::Raycast(c.screen);
        ASSERT_TRUE(r.IsValid()) << c.hit;
        EXPECT_EQ(r.gameObject->GetName(), c.hit);
        EXPECT_EQ(r.eventCamera, nullptr);
    }
    // A later sibling draws on top; a non-target graphic is passed over.
    UITest::Box* cover = Make("Cover", canvas, {-270, -480}, {50, 50});
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(EventSystem::Raycast({135, 240}).gameObject, cover->GetGameObject());
    cover->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({135, 240}).gameObject, button->GetGameObject());
    // An overriding nested canvas sorts by its own order, above or below its parent's layer.
    Engine::Canvas* nested = panel->GetGameObject()->AddComponent<Engine::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(-1);
    cover->SetRaycastTarget(true);
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(EventSystem::Raycast({135, 240}).gameObject, cover->GetGameObject());
    std::vector<Engine::RaycastResult> all;
    EventSystem::RaycastAll({135, 240}, all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].gameObject->GetName(), "Catcher");
    EXPECT_EQ(all[2].gameObject->GetName(), "Button");
}

TEST_F(EventSystemTest, ButtonConsumesThePressAndTheRestBubbles) {
    Tap({135, 240});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"click"}));  // the canvas never heard of it
    g_Calls.clear();
    Tap({500, 900});  // the catcher has no handler: the canvas above it takes the press
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Canvas.down0", "Canvas.up0"}));
    g_Calls.clear();
    // A disabled button still swallows the press (no click); an inactive one lets it through.
    button->SetInteractable(false);
    Tap({135, 240});
    EXPECT_TRUE(g_Calls.empty());
    button->GetGameObject()->SetActive(false);
    Tap({135, 240});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Canvas.down0", "Canvas.up0"}));
}

TEST_F(EventSystemTest, ReleaseGoesToThePressTargetAndClickNeedsTheSameTarget) {
    Send(PointerEvent::Kind::Down, {135, 240});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NE(buttonImage->GetColor().r, 1.0f);  // pressed tint
    Send(PointerEvent::Kind::Up, {500, 900});     // released elsewhere: up to the button, no click
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(g_Calls.empty());

    Send(PointerEvent::Kind::Down, {500, 900});
    Send(PointerEvent::Kind::Up, {135, 240});  // up goes to the canvas, where the press began
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Canvas.down0", "Canvas.up0"}));
    const PointerEventData& d = canvas->GetComponent<Recorder>()->last;
    EXPECT_EQ(d.pressPosition, Vector2(500, 900));
    EXPECT_EQ(d.position, Vector2(135, 240));
    EXPECT_EQ(d.GetPressEventCamera(), nullptr);
}

TEST_F(EventSystemTest, TwoPointersKeepTheirOwnPresses) {
    Send(PointerEvent::Kind::Down, {500, 900}, 1);
    Send(PointerEvent::Kind::Down, {135, 240}, 2);
    Send(PointerEvent::Kind::Up, {500, 900}, 1);  // ends finger 1 only
    EXPECT_TRUE(button->IsPressed());
    Send(PointerEvent::Kind::Up, {135, 240}, 2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Canvas.down1", "Canvas.up1", "click"}));
    EXPECT_EQ(EventSystem::GetPointerData(1).pressPosition, Vector2(500, 900));
    EXPECT_EQ(EventSystem::GetPointerData(2).pressPosition, Vector2(135, 240));
}

TEST_F(EventSystemTest, TriggerTakesEveryEventKindAndRunsItsEntries) {
    Engine::EventTrigger* trigger = Engine::EventTrigger::GetOrAdd(panel->GetGameObject());
    EXPECT_EQ(Engine::EventTrigger::GetOrAdd(panel->GetGameObject()), trigger);
    auto& up = trigger->AddEntry(Engine::EventTriggerType::PointerUp);
    int ups = 0;
    auto count = [&](PointerEventData*) { ++ups; };
    up.callback.Add(count);
    trigger->AddEntry(Engine::EventTriggerType::PointerUp).callback.Add(count);  // a duplicate runs twice
    Tap({135 + 50, 240});  // on the panel, off the button
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(g_Calls.empty());  // the press stopped at the trigger though it has no down entry
    EXPECT_EQ(trigger->FindEntry(Engine::EventTriggerType::PointerUp), &up);
    EXPECT_EQ(trigger->FindEntry(Engine::EventTriggerType::PointerDown), nullptr);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersRun) {
    Engine::EventTrigger* trigger = Engine::EventTrigger::GetOrAdd(panel->GetGameObject());
    trigger->AddEntry(Engine::EventTriggerType::PointerDown).callback.Add([](PointerEventData*) { throw std::runtime_error("boom"); });
    panel->GetGameObject()->AddComponent<Recorder>();
    Send(PointerEvent::Kind::Down, {135 + 50, 240});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Panel.down0"}));
    EXPECT_EQ(Log.CountOf(Engine::LogType::Exception), 1u);
}

TEST_F(EventSystemTest, CameraCanvasReportsItsCameraAndIgnoresTheBars) {
    Engine::Camera* camera = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->SetRect({0, 0.1f, 1, 0.8f});  // letterboxed: bars of 96 px top and bottom
    Engine::ResetProcessState();
    g_Calls.clear();
    camera = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->SetRect({0, 0.1f, 1, 0.8f});
    Engine::Canvas* c = MakeCanvas("CamCanvas");
    c->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera);
    c->GetGameObject()->AddComponent<Recorder>();
    UITest::Box* full = Make("Full", c, {}, {0, 0});
    full->GetRectTransform()->SetAnchorMin({0, 0});
    full->GetRectTransform()->SetAnchorMax({1, 1});
    Tap({270, 480});
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(c->GetComponent<Recorder>()->last.GetPressEventCamera(), camera);
    g_Calls.clear();
    Tap({270, 40});  // in the bottom bar
    EXPECT_TRUE(g_Calls.empty());
    // The canvas fills the viewport: its top-right corner is the viewport's.
    const auto corner = full->GetRectTransform()->GetWorldCorners()[2];
    const Engine::Vector3 screen = camera->WorldToScreenPoint(corner);
    EXPECT_NEAR(screen.x, 540, 0.05f);
    EXPECT_NEAR(screen.y, 960 - 96, 0.05f);
}

}  // namespace
