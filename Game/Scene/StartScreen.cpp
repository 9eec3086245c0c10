// The boot curtain, the start screen and the credits.

#include "BaseLib/Framework/App/GameState.h"
#include "BaseLib/Framework/Business/AdNetworkParam.h"
#include "BaseLib/Framework/Business/BtnPrivacy.h"
#include "BaseLib/Framework/Business/UIBannerStop.h"
#include "BaseLib/Framework/Operations/BtnMoreApps.h"
#include "BaseLib/Framework/Presentation/BtnRestart.h"
#include "BaseLib/Framework/Presentation/CloseOnPointerUp.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "BaseLib/Framework/Presentation/ToggleAudio.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Game/Scene/BootCurtain.h"
#include "Game/Scene/SceneScreens.h"
#include "Game/Scene/SceneUi.h"
#include "Game/Scene/ScreenPanels.h"
#include "Game/Screens/CopyrightPanel.h"
#include "Game/Screens/InitBootstrapPanel.h"
#include "Game/Screens/LogoTextMove.h"
#include "Game/Screens/Spinners.h"

namespace Vunel::Game {

namespace Fw = BaseLib::Framework;
using Fw::GameState;
using namespace SceneUi;

namespace {

// For screens that need no panel class of their own. The panel starts inactive, as StatePanelOf
// leaves it.
Fw::StatePanel* Panel(Engine::Component* canvas, const char* name, std::vector<GameState> states) {
    return StatePanelOf<Fw::StatePanel>(canvas, name, std::move(states));
}

// Places one bird picture on the boot stage and returns its transform for the animation to hold.
// With shown false the object exists but starts hidden.
Engine::Transform* Phoenix(Engine::Component* stage, const char* name, const char* sprite, Engine::Vector2 at,
                           Engine::Vector2 size, bool shown) {
    Engine::Image* image = Picture(stage, name, Art("BootAtlas", sprite), at, size);
    image->SetRaycastTarget(false);
    image->GetGameObject()->SetActive(shown);
    return image->GetTransform();
}

// The one network the stand-in ad server answers for: its app id and one unit per placement.
Fw::Business::AdNetworkParam StandInNetwork() {
    namespace Ads = Fw::Business::Ads;
    Fw::Business::AdNetworkParam network;
    network.AdNetworkName = Ads::AdNetworkName::AdMob;
    // The later calls write through these shared pointers, so each parameter object has to be
    // created before its Android unit is set.
    network.AdSdkParam = std::make_shared<Ads::AdSDKParam>(Ads::AdSDKParam{"com.vunel.fuserelay", ""});
    network.BannerParam = std::make_shared<Ads::BannerParam>();
    network.BannerParam->Android = "fuserelay-banner";
    network.InterstitialParam = std::make_shared<Ads::InterstitialParam>();
    network.InterstitialParam->Android = "fuserelay-interstitial";
    network.RewardParam = std::make_shared<Ads::RewardParam>();
    network.RewardParam->Android = "fuserelay-reward";
    return network;
}

}  // namespace

void SceneScreens::BuildBootScreen() {
    // Shown while the game starts and over the start screen until one loop of the animation has
    // played or the player taps it away.
    Fw::StatePanel* panel = Panel(UiCanvas, "BootPanel", {GameState::Startup, GameState::Initialized});
    // Alpha 1 makes this backdrop opaque, unlike the default shade at 0.55, so nothing below shows
    // through.
    Shade(panel, Engine::Color(0.99f, 0.93f, 0.82f, 1.0f));
    panel->GetGameObject()->AddComponent<BootCurtain>();

    Engine::RectTransform* stage = Node(panel, "Stage", {0.0f, 120.0f}, {600.0f, 600.0f});
    for (int step = 0; step < 5; ++step) {
        // A bird on step n stands at y -110 + 55n, and the step's picture is centred 60 below it.
        // Step 0 therefore lies at -170 and step 4 at 50.
        const float y = -110.0f + 55.0f * static_cast<float>(step) - 60.0f;
        Picture(stage, "LeftStep", Art("BootAtlas", "boot_step"), {-130.0f, y}, {140.0f, 70.0f})->SetRaycastTarget(false);
        // The right stair has just the upper three steps, at y -60, -5 and 50.
        if (step >= 2)
            Picture(stage, "RightStep", Art("BootAtlas", "boot_step"), {130.0f, y}, {140.0f, 70.0f})->SetRaycastTarget(false);
    }
    auto* boot = panel->GetGameObject()->AddComponent<InitBootstrapPanel>();
    // The birds' places match the stairs: -110 is step 0, 110 is step 4 and 0 is step 2. Moving
    // the stairs means moving these as well. The panel is still inactive, so the references are
    // set before it is first shown.
    boot->LeftPhoenixTrans = Phoenix(stage, "LeftPhoenix", "boot_phoenix_hop", {-130.0f, -110.0f}, {130.0f, 130.0f}, true);
    boot->IgnitePhoenixTrans =
        Phoenix(stage, "IgnitePhoenix", "boot_phoenix_ignite", {-130.0f, 110.0f}, {195.0f, 130.0f}, false);
    boot->RightPhoenixTrans = Phoenix(stage, "RightPhoenix", "boot_phoenix_climb", {130.0f, 0.0f}, {130.0f, 130.0f}, true);

    Engine::Image* logo = Picture(panel, "Logo", Art("BootAtlas", "boot_logo"), {0.0f, 620.0f}, {360.0f, 360.0f});
    logo->SetRaycastTarget(false);
    // The logo sets IsY, while the studio name below keeps the component's default.
    logo->GetGameObject()->AddComponent<LogoTextMove>()->IsY = true;
    Engine::Text* studio = Label(panel, "Studio", "Vunel", 96.0f, {0.0f, -420.0f}, {900.0f, 140.0f}, Palette::Flame, true);
    studio->GetGameObject()->AddComponent<LogoTextMove>();
    for (int i = 0; i < 3; ++i) {
        // One place per decoration sprite, numbered 0 to 2; the loop's bound must match this list.
        const Engine::Vector2 at[] = {{-380.0f, 760.0f}, {390.0f, 520.0f}, {-360.0f, -700.0f}};
        Engine::Image* deco = Picture(panel, "Decoration", Art("BootAtlas", "boot_decoration_" + std::to_string(i)),
                                      at[i], {150.0f, 150.0f});
        deco->SetRaycastTarget(false);
        // Decorations 0 and 2 get 45 and decoration 1 gets -60, so neighbours in the list turn
        // opposite ways.
        deco->GetGameObject()->AddComponent<SpinRotate>()->rotate_z = i % 2 == 0 ? 45.0f : -60.0f;
    }
}

void SceneScreens::BuildStartScreen() {
    Fw::StatePanel* panel = Panel(UiCanvas, "StartPanel", {GameState::Initialized});
    // The title on a card of its own, so the backdrop's drifting sparkles never cross the letters.
    Engine::Image* plate = Sliced(panel, "TitleCard", Art("UIAtlas", "panel"), {0.0f, 500.0f}, {980.0f, 400.0f});
    // Neither the card nor its labels take presses.
    plate->SetRaycastTarget(false);
    Label(plate, "Title", "Fuse Relay", 140.0f, {0.0f, 40.0f}, {900.0f, 200.0f}, Palette::Flame, true);
    Label(plate, "Subtitle", "Relay the fire, win the ice creams", 50.0f, {0.0f, -95.0f}, {900.0f, 80.0f},
          Palette::Ink);

    // No caption is passed, so the button consists of its sprite alone.
    Engine::Button* start = PictureButton(panel, "BtnRestart", Art("UIAtlas", "button_start"), {0.0f, -120.0f},
                                          {600.0f, 231.0f});
    auto* restart = start->GetGameObject()->AddComponent<Fw::BtnRestart>();
    start->onClick.Add(restart, &Fw::BtnRestart::BtnRestart_Click);
    // Buttons are collected here as they are made; one left out of the list is missing for whoever
    // gives the buttons their click.
    ClickButtons.emplace_back(start);

    // The banner keeps clear of the game's view: its stop line is the view's bottom edge. A
    // screen taller than the view has room for the banner in the bar below it, where it shows
    // in every state; a 9:16 screen has none, so the banner shows only over these screens.
    Engine::RectTransform* stopLine = Node(UiCanvas, "BannerStop", {}, {0.0f, 0.0f});
    // The line hangs from the canvas, not from the start panel, so it is not hidden together with
    // that panel in the other states listed below. Its anchor is the middle of the bottom edge,
    // and its size is zero.
    Anchor(stopLine, {0.5f, 0.0f}, {0.0f, 0.0f});
    auto* stop = stopLine->GetGameObject()->AddComponent<Fw::Business::UIBannerStop>();
    stop->GameStates = {GameState::Initialized, GameState::Upgrade, GameState::Lost};
    stop->AdNetworkParams = {StandInNetwork()};
    // Kept for the code that runs after this builder; the privacy button below takes the local
    // pointer.
    BannerStop = stop;

    // The row of small controls: privacy, sound, credits, more apps.
    Engine::RectTransform* row = Node(panel, "Controls", {0.0f, -560.0f}, {1000.0f, 160.0f});

    // The four controls stand at x -330, -110, 110 and 330. At 150 wide and 220 apart they leave
    // gaps of 70, and the outer edges at 405 stay inside the row's half width of 500.
    Engine::Button* privacy = PictureButton(row, "BtnPrivacy", Art("UIAtlas", "button_privacy"), {-330.0f, 0.0f},
                                            {150.0f, 150.0f});
    auto* btnPrivacy = privacy->GetGameObject()->AddComponent<Fw::UI::BtnPrivacy>();
    btnPrivacy->BannerStop = stop;
    privacy->onClick.Add(btnPrivacy, &Fw::UI::BtnPrivacy::BtnPrivacy_Click);
    ClickButtons.emplace_back(privacy);

    // The toggle is on while muted: the muted picture lies over the sound-on one.
    Engine::Image* soundOn = Picture(row, "TogAudio", Art("UIAtlas", "button_sound_on"), {-110.0f, 0.0f}, {150.0f, 150.0f});
    auto* toggle = soundOn->GetGameObject()->AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(soundOn);
    Engine::Image* muted = Picture(soundOn, "Muted", Art("UIAtlas", "button_sound_off"), {0.0f, 0.0f}, {150.0f, 150.0f});
    // Presses must reach the sound-on picture below, which carries the toggle.
    muted->SetRaycastTarget(false);
    toggle->SetGraphic(muted);
    // Set without notifying and before the listener is added, so building the scene does not count
    // as the player switching the sound.
    toggle->SetIsOnWithoutNotify(false);
    auto* audio = soundOn->GetGameObject()->AddComponent<Fw::ToggleAudio>();
    audio->TogAudio = toggle;
    toggle->onValueChanged.Add(audio, &Fw::ToggleAudio::OnToggleValueChanged);
    // A toggle fits in the same list as the buttons because the list holds selectables.
    ClickButtons.emplace_back(toggle);

    Engine::Button* credits = PictureButton(row, "BtnCopyright", Art("UIAtlas", "button_credits"), {110.0f, 0.0f},
                                            {150.0f, 150.0f});
    // Its click handler is added at the end of this method, once the credits panel it calls
    // exists.
    ClickButtons.emplace_back(credits);

    Engine::Button* more = PictureButton(row, "BtnMoreApps", Art("UIAtlas", "button_more_apps"), {330.0f, 0.0f},
                                         {150.0f, 150.0f});
    auto* moreApps = more->GetGameObject()->AddComponent<Fw::BtnMoreApps>();
    more->onClick.Add(moreApps, &Fw::BtnMoreApps::Btn_Click);
    ClickButtons.emplace_back(more);

    // Credits: a card over the start screen, closed by a release anywhere on it.
    Engine::RectTransform* card = Node(panel, "CopyrightPanel");
    // The card is the start panel's last child, so it is drawn over the title and the controls,
    // and it disappears with that panel.
    Stretch(card);
    card->GetGameObject()->SetActive(false);
    Shade(card);
    // Over the title card and clear of the row of small buttons below it.
    Engine::Image* paper = Sliced(card, "Card", Art("UIAtlas", "credits_panel"), {0.0f, 120.0f}, {1000.0f, 1160.0f});
    Label(paper, "Header", "Credits", 90.0f, {0.0f, 460.0f}, {800.0f, 130.0f}, Palette::Ink, true);
    auto* copyright = card->GetGameObject()->AddComponent<CopyrightPanel>();
    const char* headings[] = {"Pictures", "Sound", "Effects"};
    // Pointers to the panel's own text fields, in the same order as the headings, so that one
    // index serves both lists in the loop below.
    Engine::Ref<Engine::Text>* contents[] = {&copyright->TextImageContent, &copyright->TextSoundContent,
                                             &copyright->TextVFXContent};
    for (int i = 0; i < 3; ++i) {
        // The headings fall at y 320, 35 and -250. Each text box is centred 150 lower and is 220
        // high, so its top edge meets the bottom edge of the 80 high heading, 40 below the
        // heading's centre.
        const float y = 320.0f - 285.0f * static_cast<float>(i);
        Label(paper, "Heading", headings[i], 56.0f, {0.0f, y}, {900.0f, 80.0f}, Palette::Flame, true);
        // Created empty and handed to the credits panel through the list above. Aligning to the
        // top keeps a short text directly under its heading instead of in the middle of the box.
        Engine::Text* text = Label(paper, "Content", "", 34.0f, {0.0f, y - 150.0f}, {900.0f, 220.0f}, Palette::Ink,
                                   false, Engine::TextAnchor::UpperCenter);
        text->SetWrap(true);
        *contents[i] = text;
    }
    Label(paper, "Hint", "Tap to close", 40.0f, {0.0f, -490.0f}, {800.0f, 70.0f}, Palette::Ink);
    card->GetGameObject()->AddComponent<Fw::CloseOnPointerUp>();
    // The card starts inactive, so the way to open it has to be a button outside it; the click
    // calls the component on the hidden card.
    credits->onClick.Add(copyright, &CopyrightPanel::BtnCopyright_Click);
}

}  // namespace Vunel::Game
