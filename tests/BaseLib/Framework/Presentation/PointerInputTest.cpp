/*
 * Follows pointer presses from their arrival to the handlers that act on them. A source on a
 * canvas turns each press and release into a screen position and a world position, and the fixture
 * writes these down as strings, so tests compare both content and order. Most tests call the
 * source directly with prepared event data; one sends scripted input through the event system. The
 * rest builds on such events: a timer for how long a press is held, bindings on buttons and
 * toggles, and a popup that closes on release.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/CloseOnPointerUp.h"
#include "BaseLib/Framework/Presentation/EventTriggerEx.h"
#include "BaseLib/Framework/Presentation/TimeController.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector2;

// Hundredths rounded to whole numbers keep float noise out of the string comparison: world (0, 1)
// reads (0,100) and screen (270, 576) reads (27000,57600).
std::string Where(Vector2 v) {
    return "(" + std::to_string(std::lround(v.x * 100)) + "," + std::to_string(std::lround(v.y * 100)) + ")";
}

class PointerInput : public PresentationTest::Fixture {
protected:
    // A canvas with the pointer source on it; a camera canvas when camera is given.
    CanvasPointerEvent* MakeSource(Engine::Camera* camera, bool track) {
        // The canvas mode, its camera and the tracking flag are set while the object is inactive,
        // so the source finds them ready when it is activated.
        Engine::GameObject* go = Inactive("Canvas");
        auto* canvas = go->AddComponent<Engine::Canvas>();
        if (camera) {
            canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        auto* source = go->AddComponent<CanvasPointerEvent>();
        source->TrackPointerEnabled = track;
        go->SetActive(true);
        source->Down.Add([this](Vector2 s, Vector2 o, Engine::PointerEventData*) {
            Calls.push_back("down " + Where(s) + " " + Where(o));
        });
        source->Up.Add([this](Vector2 s, Vector2 o, Engine::PointerEventData*) {
            Calls.push_back("up " + Where(s) + " " + Where(o));
        });
        // Records whether event data came along. The tests expect plain "move", so moves carry a
        // null pointer and a handler must not dereference it.
        source->Move.Add([this](Vector2, Vector2, Engine::PointerEventData* d) {
            Calls.push_back(d ? "move with data" : "move");
        });
        return source;
    }
    // Presses at the centre plus one unit up (96 px on the 540 x 960 screen), releases one right.
    static Engine::PointerEventData Press(Engine::Camera* camera) {
        Engine::PointerEventData data;
        // The two positions differ on purpose: Down reports pressPosition and Up reports position,
        // so mixing them up would show in the strings.
        data.pressPosition = {270, 576};
        data.position = {366, 480};
        data.SetPressEventCamera(camera);
        return data;
    }
    // Hands over the calls and empties the list, so each check sees just what happened since the
    // one before.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
    std::vector<std::string> Calls;
};

TEST_F(PointerInput, DownUpAndMoveInOrderWithTracking) {
    Engine::Camera* camera = MakeMainCamera();
    CanvasPointerEvent* source = MakeSource(camera, true);
    Engine::PointerEventData data = Press(camera);
    source->OnPointerDown(&data);
    // A marker in the list: the first move stands before it, so it is raised inside OnPointerDown
    // and not on the next frame.
    Calls.push_back("returned");
    EXPECT_EQ(Take(), (std::vector<std::string>{"down (27000,57600) (0,100)", "move", "returned"}));
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"move", "move"}));
    source->OnPointerUp(&data);
    // No move may follow the release, though two more frames run.
    Frames(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"up (36600,48000) (100,0)"});
    EXPECT_FALSE(source->IsMoving());
    // Null event data raises nothing in either direction.
    source->OnPointerUp(nullptr);
    source->OnPointerDown(nullptr);
    EXPECT_TRUE(Take().empty());
}

// Each press starts its own tracking, so one frame brings two moves. The first release stops both,
// and the second release still raises Up although nothing is tracked any more.
TEST_F(PointerInput, TwoPressesOneReleaseEndBothRoutines) {
    Engine::Camera* camera = MakeMainCamera();
    CanvasPointerEvent* source = MakeSource(camera, true);
    Engine::PointerEventData first = Press(camera);
    Engine::PointerEventData second = Press(camera);
    source->OnPointerDown(&first);
    source->OnPointerDown(&second);
    // Drops the calls of the two presses; the frames after them are what matters here.
    Take();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"move", "move"}));
    source->OnPointerUp(&first);
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"up (36600,48000) (100,0)"});
    source->OnPointerUp(&second);
    EXPECT_EQ(Take(), std::vector<std::string>{"up (36600,48000) (100,0)"});
}

TEST_F(PointerInput, OverlayCanvasConvertsWithTheMainCameraAndNeverMoves) {
    CanvasPointerEvent* source = MakeSource(nullptr, true);
    Engine::PointerEventData data = Press(nullptr);
    // Tracking is on, yet no move appears in either half: without a press camera the source does
    // not track.
    source->OnPointerDown(&data);  // no camera registered yet: world (0, 0)
    Frame();
    source->OnPointerUp(&data);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down (27000,57600) (0,0)", "up (36600,48000) (0,0)"}));

    // The camera is made only now, so the first half runs without one. The same event data then
    // gives (0, 1) and (1, 0) in the world, while the screen positions stay as they were.
    MakeMainCamera();
    source->OnPointerDown(&data);
    Frames(2);
    source->OnPointerUp(&data);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down (27000,57600) (0,100)", "up (36600,48000) (100,0)"}));
}

TEST_F(PointerInput, WithoutACanvasTheSourceRemovesItself) {
    Engine::GameObject* go = Engine::GameObject::Create("NoCanvas");
    auto* source = go->AddComponent<CanvasPointerEvent>();
    int downs = 0;
    source->Down.Add([&](Vector2, Vector2, Engine::PointerEventData*) { ++downs; });
    Engine::PointerEventData data = Press(nullptr);
    // The source can still be called here, because its removal shows after the next frame. From
    // then on it is looked up through its object, as the old pointer is no longer valid.
    source->OnPointerDown(&data);
    EXPECT_EQ(downs, 0);
    Frame();
    EXPECT_EQ(go->GetComponent<CanvasPointerEvent>(), nullptr);
}

// Through the event system: a full-screen catcher lets presses reach the canvas's source, and a
// button takes its own presses first.
TEST_F(PointerInput, PressesArriveThroughTheEventSystemAndButtonsTakeTheirOwn) {
    Engine::UIModule::Install();
    Engine::Camera* camera = MakeMainCamera();
    CanvasPointerEvent* source = MakeSource(camera, true);
    // A transparent image with anchors from (0, 0) to (1, 1) covers the whole canvas, so a press
    // anywhere has something to hit.
    auto* catcher = Engine::GameObject::Create("Catcher", source->GetTransform())->AddComponent<Engine::Image>();
    catcher->GetRectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    catcher->SetColor({0, 0, 0, 0});
    auto* button = Engine::GameObject::Create("Button", source->GetTransform())->AddComponent<Engine::Button>();
    button->GetGameObject()->AddComponent<Engine::Image>();
    button->GetRectTransform()->SetLayout({0, 0}, {0, 0}, {100, 100}, {50, 50});  // bottom-left corner

    std::string error;
    // Window pixels, y from the top: the press is one unit above the centre, the button at the
    // bottom-left.
    auto script = Engine::InputScript::Parse("0.1 down 270 384\n0.2 move 300 384\n0.35 up 366 480\n"
                                             "0.5 down 20 940\n0.6 up 20 940\n",
                                             error);
    ASSERT_TRUE(script) << error;
    Engine::Input::SetScript(*script);
    // 8 frames of 0.1 s reach 0.8 s, beyond the last scripted event at 0.6 s.
    Frames(8, 0.1f);
    const std::vector<std::string> calls = Take();
    // How many moves fall between press and release depends on how frames line up with the script
    // times, so the start, the end and the kinds of call are checked, not the full list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "down (27000,57600) (0,100)");
    EXPECT_EQ(calls[1], "move");
    // The last call is still the release at (366, 480), so the button's later release did not
    // reach the source.
    EXPECT_EQ(calls.back(), "up (36600,48000) (100,0)");
    for (const std::string& c : calls) EXPECT_TRUE(c == "move" || c.rfind("down", 0) == 0 || c.rfind("up", 0) == 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("down (27000,57600) (0,100)")), 1);
}

TEST_F(PointerInput, PressTimerMeasuresReleasesDuringPlay) {
    // Time is moved by hand, so the measured duration is exact and independent of frames.
    Engine::ManualWallClock clock;
    Engine::WallClock::SetCurrent(&clock);
    Engine::Camera* camera = MakeMainCamera();
    CanvasPointerEvent* source = MakeSource(camera, false);
    Engine::GameObject* go = Inactive("Timer");
    auto* timer = go->AddComponent<TimeController>();
    timer->CanvasPointerEvent = Engine::Ref<CanvasPointerEvent>(source);
    go->SetActive(true);
    std::vector<float> elapsed;
    timer->Elapsed.Add([&](float ms) { elapsed.push_back(ms); });

    Engine::PointerEventData data = Press(camera);
    // Holds the press for the given time by moving the clock between the two calls; no frame
    // passes.
    auto press = [&](std::chrono::microseconds held) {
        source->OnPointerDown(&data);
        clock.Advance(held);
        source->OnPointerUp(&data);
    };
    press(std::chrono::milliseconds(500));  // not playing: nothing
    GameStateInfo::GetSingleton().Update(Vunel::BaseLib::Framework::GameState::Playing);
    // 502,250 microseconds are 502.25 ms, which shows that fractions of a millisecond are kept.
    // The single entry also proves that the press before Playing was not recorded late.
    press(std::chrono::microseconds(502'250));
    ASSERT_EQ(elapsed.size(), 1u);
    EXPECT_FLOAT_EQ(elapsed[0], 502.25f);

    Engine::GameObject* lone = Inactive("Lone");
    // A timer with no source set stays silent, even while presses go to the other one during play.
    auto* unbound = lone->AddComponent<TimeController>();
    int raised = 0;
    unbound->Elapsed.Add([&](float) { ++raised; });
    lone->SetActive(true);
    press(std::chrono::milliseconds(100));
    EXPECT_EQ(raised, 0);
    // The clock is a local of this test, so the pointer to it is taken back before the local goes
    // out of scope.
    Engine::WallClock::SetCurrent(nullptr);
}

TEST_F(PointerInput, BindingsAppendEntriesAndPopupsCloseOnTheirOwnReleases) {
    Engine::Button* button = Engine::GameObject::Create("Button")->AddComponent<Engine::Button>();
    int runs = 0;
    // Binding the same event twice adds a second handler and does not replace the first, so one
    // press counts 2. The later binding on a null selectable adds nothing, or the count would
    // differ.
    EventTriggerEx::Bind(button, Engine::EventTriggerType::PointerDown, [&] { ++runs; });
    EventTriggerEx::Bind(button, Engine::EventTriggerType::PointerDown, [&] { ++runs; });
    Engine::Selectable* passed = nullptr;
    EventTriggerEx::Bind(button, Engine::EventTriggerType::PointerUp, [&](Engine::Selectable* s) { passed = s; });
    EventTriggerEx::Bind(static_cast<Engine::Selectable*>(nullptr), Engine::EventTriggerType::PointerDown, [&] { ++runs; });
    // The test adds no trigger itself and relies on Bind having put one on the button.
    auto* trigger = button->GetGameObject()->GetComponent<Engine::EventTrigger>();
    trigger->OnPointerDown(nullptr);
    trigger->OnPointerUp(nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(passed, button);

    Engine::Toggle* toggle = Engine::GameObject::Create("Toggle")->AddComponent<Engine::Toggle>();
    std::vector<bool> seen;
    ToggleEx::Bind(toggle, [&](bool on) { seen.push_back(on); });
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    Engine::GameObject* popup = Inactive("Popup");
    popup->AddComponent<Engine::Image>();
    auto* ok = Engine::GameObject::Create("Ok", popup->GetTransform())->AddComponent<Engine::Image>();
    auto* keep = Engine::GameObject::Create("Keep", popup->GetTransform())->AddComponent<Engine::Image>();
    auto* keepChild = Engine::GameObject::Create("KeepChild", keep->GetTransform())->AddComponent<Engine::Image>();
    auto* close = popup->AddComponent<CloseOnPointerUp>();
    // The exemption is set before activation, because the popup hooks up its images when it
    // becomes active.
    close->NotCovered = {Engine::Ref<Engine::UIBehaviour>(keep)};
    popup->SetActive(true);
    // An object without a trigger ignores the release, which is how exempt images behave.
    auto release = [](Engine::Component* c) {
        if (auto* t = c->GetGameObject()->GetComponent<Engine::EventTrigger>()) t->OnPointerUp(nullptr);
    };
    release(keep);
    // The exemption reaches down: a child of the exempt image does not close the popup either.
    release(keepChild);
    EXPECT_TRUE(popup->IsActiveSelf());
    // Exempt images are passed over when triggers are handed out, so they carry none.
    EXPECT_EQ(keep->GetGameObject()->GetComponent<Engine::EventTrigger>(), nullptr);
    release(ok);
    // Closing means deactivating the popup; the object itself stays and can be shown again.
    EXPECT_FALSE(popup->IsActiveSelf());
}

}  // namespace
