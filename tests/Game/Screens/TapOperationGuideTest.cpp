/*
 * Puts a hint canvas at sorting order 10 over a level canvas at 0 and sends presses through the
 * event system to see which of the two takes them. Build has to run first in each test, because
 * the pointers are null until then. Show stops game time and tweens alike, and a press on the hint
 * closes it and brings back the speeds that ran before; the tests read this from the two time
 * scales and the count of level presses.
 */
#include <vector>

#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/PointerEvent.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Game/Screens/TapOperationGuide.h"
#include "ScreensFixture.h"

namespace {

using namespace ScreensTest;
using Framework::CanvasPointerEvent;

class TapHint : public Fixture {
protected:
    // The level's pointer source on the game canvas, and the hint as a canvas of its own above
    // it, hidden, both covering the screen.
    void Build() {
        LevelSource = MakeSource(Engine::GameObject::Create("UI"), 0);
        LevelSource->Down.Add([this](Engine::Vector2, Engine::Vector2, Engine::PointerEventData*) { ++LevelPresses; });

        Engine::GameObject* overlay = Inactive("TapOperationGuide");
        CanvasPointerEvent* source = MakeSource(overlay, 10);
        Guide = overlay->AddComponent<Game::TapOperationGuide>();
        Guide->CanvasPointerEvent = source;
        Engine::GameObject* hand = Engine::GameObject::Create("Hand", overlay->GetTransform());
        Hand = hand->AddComponent<Engine::Image>();
        // Keeps the hand out of the raycast, so a press goes to the full-screen catcher behind it.
        Hand->SetRaycastTarget(false);
        Guide->HandleImage = Hand;
    }
    static CanvasPointerEvent* MakeSource(Engine::GameObject* go, int sortingOrder) {
        go->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
        auto* catcher = go->AddComponent<Engine::Image>();
        // Alpha 0 hides the catcher, yet it still takes presses, which both canvases rely on.
        catcher->SetColor({0, 0, 0, 0});
        catcher->GetRectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        return go->AddComponent<CanvasPointerEvent>();
    }
    static void Press() {
        // Down and up go in one batch, so no press is left held for the next call.
        const Engine::PointerEvent events[] = {{Engine::PointerEvent::Kind::Down, 0, {270, 480}},
                                               {Engine::PointerEvent::Kind::Up, 0, {270, 480}}};
        Engine::EventSystem::Process(events);
    }
    static void ExpectScales(float game, float tween) {
        EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), game);
        EXPECT_FLOAT_EQ(Engine::TweenManager::GetTimeScale(), tween);
    }

    CanvasPointerEvent* LevelSource = nullptr;
    Game::TapOperationGuide* Guide = nullptr;
    Engine::Image* Hand = nullptr;
    int LevelPresses = 0;
};

TEST_F(TapHint, FreezesTheGameUntilAPressOnTheHintAndSwallowsThatPress) {
    Build();
    // Differs from the default of 1, so a resume that merely reset the speed would fail the check
    // for 0.7.
    Engine::Time::SetTimeScale(0.7f);
    Engine::GameObject* fuse = Engine::GameObject::Create("Fuse");
    Engine::Tweens::MoveY(fuse->GetTransform(), 10.0f, 10.0f).SetEase(Engine::Ease::Linear);
    Seconds(1.0f);
    const float time = Engine::Time::GetTime();
    const float fuseY = fuse->GetTransform()->GetPosition().y;

    Guide->Show();
    EXPECT_TRUE(Guide->IsShown());
    ExpectScales(0.0f, 0.0f);
    // Long enough for the ten-second move to finish if tweens still ran.
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(Engine::Time::GetTime(), time);
    EXPECT_FLOAT_EQ(fuse->GetTransform()->GetPosition().y, fuseY);
    EXPECT_FLOAT_EQ(Hand->GetTransform()->GetLocalScale().x, 1.0f);  // the pulse stands still too

    Press();
    EXPECT_FALSE(Guide->IsShown());
    EXPECT_EQ(LevelPresses, 0);
    ExpectScales(0.7f, 1.0f);
    Seconds(1.0f);
    EXPECT_GT(Engine::Time::GetTime(), time);
    EXPECT_GT(fuse->GetTransform()->GetPosition().y, fuseY);

    Press();
    EXPECT_EQ(LevelPresses, 1);
}

TEST_F(TapHint, ASecondShowKeepsTheRunningSpeedsForTheResume) {
    Build();
    Engine::Time::SetTimeScale(0.7f);
    Guide->Close();  // no pause in force: nothing to resume
    ExpectScales(0.7f, 1.0f);

    Guide->Show();
    // This call finds both speeds already at 0; saving them again would make the press resume to 0
    // instead of 0.7 and 1.
    Guide->Show();  // two hints due in the same frame
    ExpectScales(0.0f, 0.0f);
    Press();
    ExpectScales(0.7f, 1.0f);
    EXPECT_FALSE(Framework::SystemUtility::IsPaused());
}

}  // namespace
