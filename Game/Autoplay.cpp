/*
 * Plays the game through synthetic touches, one decision per input step. Step first releases the
 * touch of the step before, then deals with a full-screen ad if one is showing, or else chooses a
 * press from the game state. Nearly every press ends in Tap, which sends the Down and leaves its
 * point in m_Held for the next step's Up. Waits compare the unscaled time read once in Step with
 * stamps for the state, the last button pressed and the button last seen.
 */
#include "Game/Autoplay.h"

#include <array>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/Startup.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScreenPoint.h"
#include "Engine/UI/Selectable.h"
#include "Game/LevelC.h"
#include "Game/Screens/TapOperationGuide.h"
#include "Game/Shared.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;
using Framework::GameState;

// The flag is static and outlives any scene. After the Game reset stage a driver has to be asked
// for again with Enable.
const Engine::StateReset Autoplay::s_Reset{Engine::ResetStage::Game, [] { s_Enabled = false; }};

namespace {

// The ad overlay's root and its close control, found by name: the overlay belongs to the ad
// SDK's views, not to the scene.
constexpr const char* c_AdOverlayName = "AdOverlay";
constexpr const char* c_AdCloseName = "Close";

// A nested canvas is judged by its root. No canvas, or any mode but ScreenSpaceCamera, gives null,
// and ViewOf then takes the whole output.
Engine::Camera* CameraOf(Engine::Canvas* canvas) {
    Engine::Canvas* root = canvas ? canvas->GetRootCanvas() : nullptr;
    if (!root || root->GetRenderMode() != Engine::RenderMode::ScreenSpaceCamera) return nullptr;
    return root->GetWorldCamera();
}

// The pixels a canvas covers: its camera's view, or the whole output for an overlay.
Engine::Rect ViewOf(Engine::Canvas* canvas) {
    if (Engine::Camera* camera = CameraOf(canvas)) return camera->GetPixelRect();
    return Engine::Rect(0.0f, 0.0f, static_cast<float>(Engine::Screen::GetWidth()),
                        static_cast<float>(Engine::Screen::GetHeight()));
}

Engine::Vector2 ScreenCentreOf(Engine::GameObject* go) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle wherever the pivot is:
    // (100, 40) and (300, 100) give (200, 70).
    const std::array<Engine::Vector3, 4> corners = Engine::RectTransform::Of(go)->GetWorldCorners();
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return Engine::ScreenPoint::FromWorldPoint(CameraOf(go->GetComponentInParent<Engine::Canvas>()), centre);
}

}  // namespace

void Autoplay::Awake() {
    // The hook captures a Ref instead of this, so a destroyed driver reads as null. It also checks
    // for active and enabled itself, since it is not called as the behaviour's own update.
    Engine::Ref<Autoplay> self(this);
    m_Hook = Engine::FrameHooks::Add(
        Engine::FrameStep::Input,
        [self] {
            if (Autoplay* driver = self.Get(); driver && driver->IsActiveAndEnabled()) driver->Step();
        },
        "Autoplay");
}

void Autoplay::OnDestroy() {
    // 0 means no hook is held, so a destroy without an Awake before it removes nothing.
    if (m_Hook) Engine::FrameHooks::Remove(m_Hook);
    m_Hook = 0;
}

void Autoplay::Step() {
    // The release comes before every early return, so a press that opened an ad still gets its Up
    // while the ad is showing.
    if (m_Held) {
        Engine::EventSystem::ProcessEvent({Engine::PointerEvent::Kind::Up, c_PointerId, *m_Held});
        m_Held.reset();
    }
    // Unscaled: the tap hint stops the game's clock, and ads count on real time.
    const double now = Engine::Time::GetUnscaledTimeAsDouble();
    // The state is not looked at during an ad. A change made meanwhile is noticed only after the
    // ad has gone, and its settle time starts then.
    if (Sdk::Ads::FullScreenPresenter::IsShowing()) {
        CloseFullScreenAd(now);
        return;
    }
    const GameState state = Framework::GameStateInfo::GetSingleton().GetState();
    // m_SeenState starts empty, so the first step without an ad always counts as a change. Ready
    // clears only the level's count; m_PressCount runs on.
    if (state != m_SeenState) {
        m_SeenState = state;
        m_StateSince = now;
        if (state == GameState::Ready) m_LevelPressCount = 0;
    }
    PlayScreen(state, now);
}

bool Autoplay::IsSettled(double now) const {
    // Both waits must be over: a state seen at 10.0 with a button pressed at 10.3 settles at 10.8.
    // m_LastButtonAt starts far in the past, so it never delays the first press.
    return now - m_StateSince >= c_SettleSeconds && now - m_LastButtonAt >= c_SettleSeconds;
}

void Autoplay::CloseFullScreenAd(double now) {
    const auto overlay = Sdk::Ads::FullScreenPresenter::GetCurrent();
    if (!overlay || !overlay->CloseAllowed) return;
    // A player who wants the reward watches until it is earned.
    if (overlay->Kind == Sdk::Ads::AdKind::Rewarded && !overlay->RewardEarned) return;
    // IsSettled would be the wrong test here, because m_StateSince belongs to the screen beneath
    // the ad.
    if (now - m_LastButtonAt < c_SettleSeconds) return;
    if (Engine::GameObject* view = Engine::GameObject::Find(c_AdOverlayName)) {
        // The result is not needed: if the close control is not up yet, the next step looks again.
        PressButton(view, c_AdCloseName, now);
        return;
    }
    // No view draws the ad (a build without one): its close control is the presenter's own.
    m_LastButtonAt = now;
    Sdk::Ads::FullScreenPresenter::RequestClose();
}

void Autoplay::PlayScreen(GameState state, double now) {
    Engine::GameObject* ui = Engine::GameObject::Find(Framework::Startup::c_UICanvasName);
    switch (state) {
        case GameState::Initialized:
        case GameState::Upgrade:
            // At the start the boot curtain may still lie over the button: that press lifts it.
            if (IsSettled(now)) PressButton(ui, "BtnRestart", now);
            return;
        case GameState::Lost:
            // The order is the preference. PressButton returns true for a button that is up but
            // still being waited on, so a later choice is not pressed in its place.
            if (IsSettled(now))
                PressButton(ui, "BtnRestore", now) || PressButton(ui, "BtnReward", now) ||
                    PressButton(ui, "BtnRestart", now);
            return;
        case GameState::Playing: break;
        default: return;
    }
    // While the hint shows, no relay is tried, even when the hint's source is missing or covered.
    if (TapOperationGuide* guide = TapOperationGuide::GetSingleton(); guide && guide->IsShown()) {
        if (Framework::CanvasPointerEvent* source = guide->CanvasPointerEvent.Get()) PressSource(*source);
        return;
    }
    if (Shared::s_SwimlaneGroupAim == Shared::c_UnreachableAim && m_LevelPressCount >= c_EndlessLevelPresses) return;
    const LevelC* level = Level.Get();
    if (level && level->GetModel() && level->GetModel()->CanRelayNow()) Relay();
}

void Autoplay::Relay() {
    Framework::CanvasPointerEvent* field = Pointer.Get();
    // A covered field is not counted as a relay, so a later step can try again.
    if (!field || !PressSource(*field)) return;
    ++m_PressCount;
    ++m_LevelPressCount;
}

bool Autoplay::PressSource(Framework::CanvasPointerEvent& source) {
    Engine::GameObject* go = source.GetGameObject();
    bool hittable = false;
    for (const Engine::Graphic* graphic : go->GetComponentsInChildren<Engine::Graphic>())
        hittable = hittable || graphic->GetRaycastTarget();
    if (!hittable) {
        // This raise bypasses Tap, so m_Held stays empty and no Up follows.
        source.Down.Raise({}, {}, nullptr);
        return true;
    }
    // Pending layout must be applied before the points are tested, or the raycast could meet
    // controls at their old places.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Rect view = ViewOf(go->GetComponent<Engine::Canvas>());
    // The middle first; a few other points in case a control lies there.
    constexpr std::array<Engine::Vector2, 5> c_Points{{{0.5f, 0.5f}, {0.5f, 0.35f}, {0.5f, 0.65f}, {0.3f, 0.5f}, {0.7f, 0.5f}}};
    // The points are fractions of the view: in one of 1080 by 1920 at the origin, the second is
    // (540, 672).
    for (const Engine::Vector2& f : c_Points) {
        const Engine::Vector2 point(view.GetXMin() + f.x * view.GetSize().x, view.GetYMin() + f.y * view.GetSize().y);
        Engine::GameObject* hit = Engine::EventSystem::Raycast(point).gameObject;
        // The topmost object may be a child of the source. The point is used only if the handler
        // found for the press is the source's own object, which passes over controls that take the
        // press themselves.
        if (hit && Engine::EventSystem::GetEventHandler<Engine::IPointerDownHandler>(hit) == go) {
            Tap(point);
            return true;
        }
    }
    return false;
}

bool Autoplay::PressButton(Engine::GameObject* root, const char* name, double now) {
    if (!root) return false;
    for (Engine::Selectable* button : root->GetComponentsInChildren<Engine::Selectable>()) {
        if (button->GetGameObject()->GetName() != name || !button->IsInteractable() || !button->IsActiveAndEnabled())
            continue;
        // A button that has just come up is looked at first, like a screen.
        if (m_SeenButton.Get() != button) {
            // One slot remembers the last button seen, so another button restarts the wait. One
            // first seen at 20.0 is pressed at the first step from 20.5 on.
            m_SeenButton = Engine::Ref<Engine::Selectable>(button);
            m_SeenButtonAt = now;
        }
        if (now - m_SeenButtonAt < c_SettleSeconds) return true;
        Engine::Canvas::ForceUpdateCanvases();
        Tap(ScreenCentreOf(button->GetGameObject()));
        ++m_ButtonPressCount;
        m_LastButtonAt = now;
        return true;
    }
    return false;
}

void Autoplay::Tap(Engine::Vector2 screenPoint) {
    Engine::EventSystem::ProcessEvent({Engine::PointerEvent::Kind::Down, c_PointerId, screenPoint});
    // A step makes at most one tap, so one slot is enough; a second Down before the release would
    // overwrite the point the first Up needs.
    m_Held = screenPoint;
}

}  // namespace Vunel::Game
