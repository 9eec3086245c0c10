#include "Game/Scene/MainScene.h"

#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/App/Program.h"
#include "BaseLib/Framework/App/Startup.h"
#include "BaseLib/Framework/Presentation/AudioPlayer.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/ScreenAdaptive.h"
#include "BaseLib/Framework/Presentation/UIAudioPlayer.h"
#include "BaseLib/Framework/Scene/CameraRigHub.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Game/AssetTree.h"
#include "Game/Autoplay.h"
#include "Game/CameraTarget.h"
#include "Game/DirectorC.h"
#include "Game/GameMain.h"
#include "Game/LaneRopesC.h"
#include "Game/LevelC.h"
#include "Game/Scene/GamePrefabs.h"
#include "Game/Scene/PrefabLook.h"
#include "Game/Scene/Backdrop.h"
#include "Game/Scene/SceneArt.h"
#include "Game/Scene/SceneScreens.h"
#include "Game/Scene/SceneUi.h"
#include "Game/Screens/UI.h"
#include "Game/Shared.h"
#include "Sdk/Ads/AdOverlayView.h"
#include "Sdk/Ads/BannerStripView.h"
#include "Sdk/Consent/ConsentDialogView.h"

namespace Vunel::Game {

namespace Fw = BaseLib::Framework;

namespace {

template <class T>
T* Add(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

Engine::Camera* BuildCamera() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(Engine::Color(0.16f, 0.12f, 0.28f, 1.0f));
    camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Engine::CameraBrain>();
    cameraObject->AddComponent<Engine::AudioListener>();

    auto* target = Add<CameraTarget>("CameraTarget");
    auto* rig = Add<Engine::VirtualCamera>("CameraRig");
    rig->SetFollow(target->GetTransform());
    rig->GetGameObject()->AddComponent<Fw::CameraRigHub>();
    return camera;
}

// A canvas drawn through the main camera, so the UI sits inside the letterboxed view and its
// world origin is the view's centre.
Engine::Canvas* CameraCanvas(const char* name, Engine::Camera* camera, int sortingOrder) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<Engine::CanvasScaler>();
    return canvas;
}

// The play field's touch source: a canvas under the UI whose only element catches every press
// that no screen takes.
Fw::CanvasPointerEvent* BuildTouchField(Engine::Camera* camera) {
    Engine::Canvas* canvas = CameraCanvas("TouchField", camera, -10);
    SceneUi::Shade(canvas, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    return canvas->GetGameObject()->AddComponent<Fw::CanvasPointerEvent>();
}

void BuildSound(const SceneScreens& screens) {
    auto* player = Add<Fw::AudioPlayer>("AudioPlayer");
    auto* tap = player->GetGameObject()->AddComponent<Engine::AudioSource>();
    tap->SetPlayOnAwake(false);
    tap->SetClip(SceneScreens::Sound("tap"));
    player->AudioSources = {tap};
    player->StopPre = true;

    auto* clicks = Add<Fw::UIAudioPlayer>("UIAudioPlayer");
    auto map = std::make_shared<Fw::AudioSelectableMap>();
    map->AudioClip = SceneScreens::Sound("click");
    map->Selectables = screens.ClickButtons;
    clicks->ButtonMaps = {map};
}

}  // namespace

std::shared_ptr<Engine::AudioClip> SceneScreens::Sound(const char* name) {
    return Engine::AudioClip::Load(Engine::AssetsPath::GetAssetsDirectory() / "sounds" / (std::string(name) + ".wav"));
}

// Creation order is delivery order: the camera before everything that measures it, AssetTree
// before Shared (the lane count reads the atlases), GameMain before the UI canvas (the mute reset
// and the letterbox of Initialized land before the start screen's sound switch wakes and its
// canvas is laid out), the UI canvas before LevelC (the screens see each state before the level
// acts on it).
void BuildMainScene() {
    // The game is made for a 9:16 portrait screen. A taller one is letterboxed at Initialized
    // (GameMain); a desktop window wider than that shows the whole view between black bars.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    Engine::Screen::SetWidestAspect(Fw::ScreenAdaptive::c_AspectStandard_Portrait);

    // Every atlas the scene uses, decoded in one parallel batch and held for as long as the scene
    // lives (sprites nothing holds yet would otherwise be decoded again at their next look-up).
    auto art = Engine::Resources::LoadAtlases(
        {"art/AdAtlas", "art/BlockAtlas", "art/BootAtlas", "art/DigitAtlas", "art/EnvironmentAtals", "art/GiftBoxAtlas",
         "art/IceCreamAtlas", "art/ParticleAtlas", "art/RewardIceCreamAtlas", "art/UIAtlas"});

    // Program sits below the object that must survive scene loads; it marks that parent itself.
    Engine::GameObject* app = Engine::GameObject::Create("App");
    Engine::GameObject::Create("Program", app->GetTransform())->AddComponent<Fw::Program>();
    Engine::GameObject::Create("Startup")->AddComponent<Fw::Startup>();
    Engine::GameObject::Create("GameStateRepeater")->AddComponent<Fw::GameStateRepeaterController>();

    Engine::Camera* camera = BuildCamera();
    Backdrop::Build(camera);
    GamePrefabs::Fill(*Add<AssetTree>("AssetTree"), PrefabLook::FromArt());
    Add<Shared>("Shared");
    Engine::Transform* lanes = Engine::GameObject::Create("FireSwimlanes")->GetTransform();
    Add<DirectorC>("Director")->FireSwimlanesTrans = lanes;
    Add<LaneRopesC>("LaneRopes");
    Fw::CanvasPointerEvent* pointer = BuildTouchField(camera);
    Add<GameMain>("GameMain");

    SceneScreens screens;
    screens.MainCamera = camera;
    screens.FieldPointer = pointer;
    screens.UiCanvas = CameraCanvas(Fw::Startup::c_UICanvasName, camera, 0);
    screens.BuildPlayScreens();
    screens.BuildEndScreens();
    screens.BuildStartScreen();
    screens.BuildBootScreen();
    screens.BuildToast();
    screens.UiCanvas->GetGameObject()->AddComponent<UI>();
    SceneScreens::BuildTapHint(camera);
    BuildSound(screens);

    auto* level = Add<LevelC>("LevelC");
    level->FireSwimlanesTrans = lanes;
    level->CanvasPointerEvent = pointer;

    // Above every game canvas: banners, full-screen ads (which hold the game while they show) and
    // the consent dialog.
    Sdk::Ads::BannerStripView::Build();
    Sdk::Ads::AdOverlayView::Build();
    Sdk::Consent::ConsentDialogView::Build();

    if (Autoplay::IsEnabled()) {
        auto* autoplay = Add<Autoplay>("Autoplay");
        autoplay->Level = level;
        autoplay->Pointer = pointer;
    }
    Add<SceneArt::Holder>("SceneArt")->Atlases = std::move(art);
}

}  // namespace Vunel::Game
