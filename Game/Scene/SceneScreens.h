#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/Canvas.h"

namespace Engine {
class AudioClip;
class Camera;
class Canvas;
class RectTransform;
class Selectable;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {
class CanvasPointerEvent;
}
namespace Vunel::BaseLib::Framework::Business {
class BannerStop;
}

namespace Vunel::Game {

inline namespace Screens {
class UnpackByRewardPanel;
class UnpackByUpgradePanel;
}  // namespace Screens

// What the screen builders share while the scene is built. Every screen is a panel under the UI
// canvas (whose creation registers them by their states), built in the order they are drawn.
struct SceneScreens {
    Engine::Camera* MainCamera = nullptr;
    Engine::Canvas* UiCanvas = nullptr;
    // The play field's touch source (under the UI).
    BaseLib::Framework::CanvasPointerEvent* FieldPointer = nullptr;
    // Every button that clicks when pressed.
    std::vector<Engine::Ref<Engine::Selectable>> ClickButtons;
    // The line the banner keeps clear of; the privacy button hands it to the ad hub.
    BaseLib::Framework::Business::BannerStop* BannerStop = nullptr;
    UnpackByUpgradePanel* UpgradeRow = nullptr;
    UnpackByRewardPanel* RewardRow = nullptr;

    static std::shared_ptr<Engine::AudioClip> Sound(const char* name);

    void BuildBootScreen();
    void BuildStartScreen();
    void BuildPlayScreens();
    void BuildEndScreens();
    // The framework's toast, hidden until something shows a tip.
    void BuildToast();
    // The tap hint lies on a canvas of its own above the UI.
    static void BuildTapHint(Engine::Camera* camera);
};

}  // namespace Vunel::Game
