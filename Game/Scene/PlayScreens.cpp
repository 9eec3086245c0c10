// What lies over the field while a level runs: the lane aim display, the ready banner, the
// short over screen, and the tap hint.

#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/FollowUpPanels.h"
#include "BaseLib/Framework/Presentation/ReadyPanel.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "BaseLib/Framework/Presentation/FadeColor.h"
#include "BaseLib/Framework/Presentation/ReadSeconds.h"
#include "BaseLib/Framework/Presentation/TipsPanel.h"
#include "BaseLib/Framework/Scene/RecycleSelf.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Game/Scene/SceneScreens.h"
#include "Game/Scene/ScreenPanels.h"
#include "Game/Screens/GroupAimPanel.h"
#include "Game/Screens/ReadyTextPanel.h"
#include "Game/Screens/SwimlaneGroupAimPanel.h"
#include "Game/Screens/TapOperationGuide.h"

namespace Vunel::Game {

namespace Fw = BaseLib::Framework;
using Fw::GameState;
using namespace SceneUi;

namespace {

// A lane's tile: the ignited count in the white window, the aim in the coloured band below it
// (the sprite's window ends at y 124 of 200, the band runs from 128 to 182).
Engine::Prefab<GroupAimPanel> AimPanelTemplate() {
    return Engine::Prefab<GroupAimPanel>([] {
        Engine::GameObject* go = Engine::GameObject::Create("GroupAimPanel");
        Engine::RectTransform::Of(go)->SetSizeDelta({180.0f, 200.0f});
        auto* background = go->AddComponent<Engine::Image>();
        background->SetSprite(Art("UIAtlas", "aim_panel"));
        background->SetType(Engine::Image::Type::Sliced);
        background->SetRaycastTarget(false);
        auto* panel = go->AddComponent<GroupAimPanel>();
        panel->PanelImage = background;
        panel->GroupCountText = Label(background, "GroupCount", "0", 84.0f, {0.0f, 28.0f}, {140.0f, 100.0f},
                                      Palette::Ink, true);
        panel->AimText = Label(background, "Aim", "0", 46.0f, {0.0f, -55.0f}, {140.0f, 54.0f}, Palette::Cream, true);
        return panel;
    });
}

}  // namespace

void SceneScreens::BuildPlayScreens() {
    // The aim display hangs from the top edge, one tile over each lane: the row spans the whole
    // width and gives every tile an equal share, as the lanes share the view. Shown from Playing
    // to the end of the level only, so it never shows an earlier attempt's counts; at a loss it
    // slides to local y 85, which its bottom pivot puts wholly above the top edge.
    Engine::RectTransform* top = Node(UiCanvas, "HudAnchor", {0.0f, 0.0f}, {0.0f, 0.0f});
    Anchor(top, {0.5f, 1.0f}, {0.0f, 0.0f});
    top->GetGameObject()->SetActive(false);
    top->GetGameObject()->AddComponent<Fw::StatePanel>()->GameStates = {
        GameState::Playing, GameState::Win, GameState::Won, GameState::Lose, GameState::Lost};
    constexpr float c_BarHeight = 240.0f;
    Engine::RectTransform* home = Node(top, "HudHome", {0.0f, -c_BarHeight}, {0.0f, 0.0f});
    Engine::RectTransform* bar = Node(top, "SwimlaneGroupAimPanel", {0.0f, 0.0f}, {1080.0f, c_BarHeight});
    bar->SetPivot({0.5f, 0.0f});
    bar->GetTransform()->SetLocalPosition(home->GetTransform()->GetLocalPosition());
    auto* barImage = bar->GetGameObject()->AddComponent<Engine::Image>();
    barImage->SetSprite(Art("UIAtlas", "hud_bar"));
    barImage->SetType(Engine::Image::Type::Sliced);
    barImage->SetRaycastTarget(false);
    auto* row = bar->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->m_ChildAlignment = Engine::TextAnchor::MiddleCenter;
    row->m_ChildForceExpandWidth = true;
    row->m_Padding.bottom = 10.0f;  // the tiles sit a little above the bar's rounded lower edge
    auto* display = bar->GetGameObject()->AddComponent<SwimlaneGroupAimPanel>();
    display->TargetTrans = home->GetTransform();
    display->PanelImage = barImage;
    display->GourpAimPanelTemplate = AimPanelTemplate();

    // The ready banner: the level's aim in big digits inside its brackets.
    auto* ready = StatePanelOf<Fw::ReadyPanel>(UiCanvas, "ReadyPanel", {GameState::Ready});
    ready->CanvasPointerEvent = FieldPointer;
    Engine::RectTransform* banner = Node(ready, "Banner", {0.0f, 260.0f}, {800.0f, 320.0f});
    Engine::Image* brackets = Sliced(banner, "Brackets", Art("UIAtlas", "banner_brackets"), {0.0f, 0.0f}, {800.0f, 320.0f});
    brackets->SetRaycastTarget(false);
    Label(brackets, "Caption", "Light each lane", 48.0f, {0.0f, 205.0f}, {800.0f, 80.0f}, Palette::Cream, true);
    auto* aim = SpriteNumber(banner, "GroupAimText", 200.0f, {0.0f, 0.0f}, {760.0f, 260.0f});
    auto* readyText = banner->GetGameObject()->AddComponent<ReadyTextPanel>();
    readyText->GroupAimText = aim;
    readyText->TargetImage = brackets;

    // Over lasts half a second before the level comes back.
    // On a ribbon of its own, so the field's sparkles never show through the letters.
    auto* over = StatePanelOf<Fw::OverPanel>(UiCanvas, "OverPanel", {GameState::Over});
    Engine::Image* ribbon = Sliced(over, "Ribbon", Art("UIAtlas", "panel_header"), {0.0f, 200.0f}, {860.0f, 190.0f});
    ribbon->SetRaycastTarget(false);
    Label(ribbon, "Title", "Try again!", 100.0f, {0.0f, 6.0f}, {800.0f, 170.0f}, Palette::Cream, true);
}

void SceneScreens::BuildToast() {
    Engine::RectTransform* host = Node(UiCanvas, "FormsPanel");
    Stretch(host);
    Engine::Image* panel = Sliced(host, "TipsPanel", Art("UIAtlas", "panel_dark"), {0.0f, -300.0f}, {900.0f, 200.0f});
    Engine::GameObject* toast = panel->GetGameObject();
    toast->SetActive(false);
    Engine::Image* background = Sliced(panel, "Background", Art("UIAtlas", "panel"), {0.0f, 0.0f}, {860.0f, 160.0f});
    background->SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    Engine::Text* text = Label(panel, "TextTips", "", 48.0f, {0.0f, 0.0f}, {820.0f, 150.0f}, Palette::Cream, true);
    text->SetRaycastTarget(true);  // a press keeps the toast up, its release hides it
    auto* tips = toast->AddComponent<Fw::TipsPanel>();
    tips->PanelIamge = panel;
    tips->BackgroundImage = background;
    tips->TextTips = text;
    auto* recycle = toast->AddComponent<Fw::RecycleSelf>();
    recycle->IsDestory = false;  // reused by every later tip
    tips->RecycleSelf = recycle;
    tips->FadeColor = toast->AddComponent<Fw::FadeColor>();
    tips->ReadSeconds = toast->AddComponent<Fw::ReadSeconds>();
    host->GetGameObject()->AddComponent<Fw::FormsPanel>()->TipsPanel = toast;
}

void SceneScreens::BuildTapHint(Engine::Camera* camera) {
    // Its own canvas above the UI: while it shows, the game is paused and the closing press goes
    // to this canvas's source, never to the field's.
    Engine::GameObject* overlay = Engine::GameObject::Create("TapOperationGuide");
    overlay->SetActive(false);
    auto* canvas = overlay->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(20);
    overlay->AddComponent<Engine::CanvasScaler>();
    Shade(canvas, Engine::Color(0.05f, 0.03f, 0.12f, 0.35f));
    Engine::Image* hand = Picture(canvas, "Hand", Art("UIAtlas", "hand"), {60.0f, -260.0f}, {264.0f, 312.0f});
    hand->SetRaycastTarget(false);
    Engine::Image* bubble = Sliced(canvas, "Bubble", Art("UIAtlas", "panel"), {0.0f, 120.0f}, {860.0f, 260.0f});
    bubble->SetRaycastTarget(false);
    Label(bubble, "Text", "Tap anywhere to relay the fire to the next group", 50.0f, {0.0f, 0.0f}, {780.0f, 220.0f},
          Palette::Ink, true)
        ->SetWrap(true);
    auto* source = overlay->AddComponent<Fw::CanvasPointerEvent>();
    auto* guide = overlay->AddComponent<TapOperationGuide>();
    guide->CanvasPointerEvent = source;
    guide->HandleImage = hand;
}

}  // namespace Vunel::Game
