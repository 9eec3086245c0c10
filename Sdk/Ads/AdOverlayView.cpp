/*
 * Shows the current full-screen ad as an overlay above the game and suspends game updates while it
 * is up. Build creates the canvas and its parts in code, with the panel hidden. From then on the
 * presenter owns the ad's state: its change event switches the suspension, and a hook at the input
 * step copies label, countdown and close permission into the parts. A press on the close button
 * goes back to the presenter as a request.
 */
#include "Sdk/Ads/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace Sdk::Ads {

namespace {

// Creates a child object, lays it out and adds the wanted component. Equal anchors give the part a
// fixed size around that point; anchors from 0 to 1 with zero size stretch it over its parent.
template <class T>
T* Part(const char* name, Engine::GameObject* parent, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
        Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent->GetTransform());
    Engine::RectTransform::Of(go)->SetLayout(anchorMin, anchorMax, size, position);
    return go->AddComponent<T>();
}

Engine::Text* Label(const char* name, Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size,
                    float fontSize, Engine::Color colour) {
    auto* text = Part<Engine::Text>(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    text->SetFontSize(fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(colour);
    // Texts take no presses, so they cannot get between a press and the graphic behind them.
    text->SetRaycastTarget(false);
    return text;
}

std::shared_ptr<Engine::Sprite> Art(const char* path) { return Engine::Resources::Load<Engine::Sprite>(path); }

std::string CountdownText(const FullScreenPresenter::Overlay& overlay) {
    // Rounds up, so 5 s with 3.2 s elapsed shows 2, and the count reaches 0 when the time has
    // really run out. The clamp keeps an overrun from going negative.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, overlay.Duration - overlay.Elapsed)));
    // A rewarded ad follows the earned flag and not the clock, so it can read "Reward in 0 s"
    // until the reward is granted. Other kinds go blank at 0.
    if (overlay.Kind == AdKind::Rewarded)
        return overlay.RewardEarned ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
    return left > 0 ? "Ends in " + std::to_string(left) + " s" : "";
}

}  // namespace

AdOverlayView* AdOverlayView::Build() {
    Engine::GameObject* root = Engine::GameObject::Create("AdOverlay");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(c_SortingOrder);
    root->AddComponent<Engine::CanvasScaler>();
    // The overlay must outlive scene loads, since an ad can span one.
    Engine::Object::DontDestroyOnLoad(root);
    auto* view = root->AddComponent<AdOverlayView>();
    view->BuildParts();
    return view;
}

void AdOverlayView::BuildParts() {
    const Engine::Color ink(0.12f, 0.12f, 0.16f, 1.0f);
    // The backdrop catches every press, so nothing of the game below can be touched.
    auto* backdrop = Part<Engine::Image>("Backdrop", GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->SetColor(Engine::Color(0.02f, 0.02f, 0.05f, 0.92f));
    Engine::GameObject* panel = backdrop->GetGameObject();
    m_Panel = Engine::Ref<Engine::GameObject>(panel);

    auto* card = Part<Engine::Image>("Card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1300}, {0, 0});
    card->SetSprite(Art("art/AdAtlas/ad_card"));
    card->SetType(Engine::Image::Type::Sliced);
    // Presses on the card fall through to the backdrop, which still keeps them from the game.
    card->SetRaycastTarget(false);
    Engine::GameObject* cardObject = card->GetGameObject();

    auto* badge = Part<Engine::Image>("Badge", cardObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 140}, {0, 380});
    badge->SetSprite(Art("art/AdAtlas/ad_badge"));
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);
    m_Label = Engine::Ref<Engine::Text>(Label("Label", cardObject, {0, 80}, {820, 200}, 72.0f, ink));
    m_Countdown = Engine::Ref<Engine::Text>(Label("Countdown", cardObject, {0, -200}, {820, 140}, 60.0f, ink));

    // Anchored to the panel's top right corner and not to the card, so it keeps its 110 unit inset
    // whatever the screen's shape. Its image stays a raycast target, as the button needs the
    // presses.
    m_CloseImage = Engine::Ref<Engine::Image>(
        Part<Engine::Image>("Close", panel, {1, 1}, {1, 1}, {140, 140}, {-110, -110}));
    m_CloseImage->SetSprite(Art("art/UIAtlas/button_close"));
    auto* close = m_CloseImage->GetGameObject()->AddComponent<Engine::Button>();
    close->SetTargetGraphic(m_CloseImage.Get());
    close->onClick.Add(this, &AdOverlayView::CloseButton_Click);
    m_Close = Engine::Ref<Engine::Button>(close);
    panel->SetActive(false);
}

void AdOverlayView::Awake() {
    FullScreenPresenter::ShowingChanged.Add(this, &AdOverlayView::FullScreenPresenter_ShowingChanged);
    // The hook holds a weak reference, so a call that comes after the view is destroyed finds null
    // and does nothing.
    Engine::Ref<AdOverlayView> self(this);
    m_Hook = Engine::FrameHooks::Add(
        Engine::FrameStep::Input,
        [self] {
            if (AdOverlayView* view = self.Get()) view->Refresh();
        },
        "AdOverlayView");
    // An ad already up when the view wakes (a scene reload) still stops the game.
    if (FullScreenPresenter::IsShowing()) FullScreenPresenter_ShowingChanged(true);
}

void AdOverlayView::OnDestroy() {
    if (m_Hook) Engine::FrameHooks::Remove(m_Hook);
    m_Hook = 0;
    // Lifts the suspension just when this view has one in force; otherwise the game would stay
    // stopped after the view is gone, with nothing here left to resume it.
    if (m_Suspending) Engine::Application::SetGameUpdatesSuspended(false);
    m_Suspending = false;
}

// The flag is kept beside the engine's switch so that OnDestroy knows whether there is a
// suspension to undo. The refresh at once spares waiting for the next input step.
void AdOverlayView::FullScreenPresenter_ShowingChanged(bool showing) {
    m_Suspending = showing;
    Engine::Application::SetGameUpdatesSuspended(showing);
    Refresh();
}

void AdOverlayView::Refresh() {
    Engine::GameObject* panel = m_Panel.Get();
    // The panel is missing until BuildParts has run, and a refresh that early is harmless: a later
    // one shows the ad.
    if (!panel) return;
    const std::optional<FullScreenPresenter::Overlay> overlay = FullScreenPresenter::GetCurrent();
    // Visibility follows the presenter's overlay directly, so the panel also hides if the ad ends
    // without a press on the close button.
    panel->SetActive(overlay.has_value());
    if (!overlay) return;
    if (Engine::Text* label = m_Label.Get()) label->SetText(overlay->Label);
    if (Engine::Text* countdown = m_Countdown.Get()) countdown->SetText(CountdownText(*overlay));
    if (Engine::Button* close = m_Close.Get()) close->SetInteractable(overlay->CloseAllowed);
}

// Hides nothing itself: the panel stays until the presenter no longer reports an overlay.
void AdOverlayView::CloseButton_Click() { FullScreenPresenter::RequestClose(); }

Engine::GameObject* AdOverlayView::GetPanel() const { return m_Panel.Get(); }

}  // namespace Sdk::Ads
