#include "Game/Scene/MainScene.h"

#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/App/Program.h"
#include "BaseLib/Framework/App/Startup.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Scene/CameraRigHub.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Game/AssetTree.h"
#include "Game/Autoplay.h"
#include "Game/CameraTarget.h"
#include "Game/DirectorC.h"
#include "Game/GameMain.h"
#include "Game/GamePrefabs.h"
#include "Game/LaneRopesC.h"
#include "Game/LevelC.h"
#include "Game/Seams/AudioPlayer.h"
#include "Game/Seams/CanvasPointerEvent.h"
#include "Game/Screens/SwimlaneGroupAimPanel.h"
#include "Game/Screens/TapOperationGuide.h"
#include "Game/Screens/UnpackPanels.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace Fw = Vunel::BaseLib::Framework;

namespace {

template <class T>
T* Add(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// The tap hint starts hidden (shown means active) and closes on a press on its own full-screen
// canvas, sorted above the play field.
void AddTapOperationGuide() {
    Engine::GameObject* overlay = Engine::GameObject::Create("TapOperationGuide");
    overlay->SetActive(false);
    overlay->AddComponent<Engine::Canvas>()->SetSortingOrder(10);
    auto* catcher = overlay->AddComponent<Engine::Image>();
    catcher->SetColor({0, 0, 0, 0});
    catcher->GetRectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* source = overlay->AddComponent<Fw::CanvasPointerEvent>();
    overlay->AddComponent<TapOperationGuide>()->CanvasPointerEvent = source;
}

// The game model with placeholder looks, in the order its subscriptions need: the camera before
// everything that measures it, AssetTree before Shared (the lane count reads the atlases), the
// screens before LevelC (they see each state before the level acts on it).
void BuildGameModel() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Engine::CameraBrain>();

    auto* target = Add<CameraTarget>("CameraTarget");
    auto* rig = Add<Engine::VirtualCamera>("CameraRig");
    rig->SetFollow(target->GetTransform());
    rig->GetGameObject()->AddComponent<Fw::CameraRigHub>();

    auto* tree = Add<AssetTree>("AssetTree");
    GamePrefabs::Fill(*tree, 10, 10);
    Add<Shared>("Shared");
    Engine::Transform* lanes = Engine::GameObject::Create("FireSwimlanes")->GetTransform();
    Add<DirectorC>("Director")->FireSwimlanesTrans = lanes;
    Add<LaneRopesC>("LaneRopes");

    // No UI canvas here to subscribe the display and the rows: they subscribe themselves.
    Add<SwimlaneGroupAimPanel>("SwimlaneGroupAimPanel")->Subscribe();
    AddTapOperationGuide();
    Add<AudioPlayer>("AudioPlayer");
    // On a first start the level-up row stores its first picture as unpacked at Initialized.
    Add<UnpackByUpgradePanel>("UnpackByUpgradePanel")->Subscribe();
    Add<UnpackByRewardPanel>("UnpackByRewardPanel")->Subscribe();
    auto* pointer = Add<CanvasPointerEvent>("CanvasPointerEvent");

    auto* level = Add<LevelC>("LevelC");
    level->FireSwimlanesTrans = lanes;
    level->CanvasPointerEvent = pointer;
    Add<GameMain>("GameMain");

    if (Autoplay::IsEnabled()) {
        auto* autoplay = Add<Autoplay>("Autoplay");
        autoplay->Level = level;
        autoplay->Pointer = pointer;
    }
}

}  // namespace

void BuildMainScene() {
    // Program sits below the object that must survive scene loads; it marks that parent itself.
    Engine::GameObject* app = Engine::GameObject::Create("App");
    Engine::GameObject::Create("Program", app->GetTransform())->AddComponent<Fw::Program>();
    Engine::GameObject::Create("Startup")->AddComponent<Fw::Startup>();
    Engine::GameObject::Create("GameStateRepeater")->AddComponent<Fw::GameStateRepeaterController>();
    BuildGameModel();
}

}  // namespace Vunel::Game
