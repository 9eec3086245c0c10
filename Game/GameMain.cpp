/*
 * Fits the main camera to the screen and stores the starting mute setting. HandleInitializedState
 * lets the base class finish first, then sets up the camera and raises m_CameraInitialized;
 * Screen_Resized ignores size changes until that flag is set. CanUse decides on both paths whether
 * the camera needs fitting.
 */
#include "Game/GameMain.h"

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/RuntimeKey.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "BaseLib/Framework/Presentation/ScreenAdaptive.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

void GameMain::HandleInitializedState() {
    Main::HandleInitializedState();
    InitCamera();
    // Set even when the screen needed no fitting, so a later resize can still bring it in.
    m_CameraInitialized = true;
    InitAudioConfig();
}

void GameMain::OnEnable() { Engine::Screen::Resized.Add(this, &GameMain::Screen_Resized); }

void GameMain::OnDisable() { Engine::Screen::Resized.Remove(this, &GameMain::Screen_Resized); }

void GameMain::Screen_Resized(int /*width*/, int /*height*/) {
    if (!m_CameraInitialized) return;
    Engine::Camera* camera = Framework::RuntimeData<Engine::Camera>::GetSingleton().Get(Framework::RuntimeKey::MainCamrea);
    if (!camera) return;
    // Decided from the full screen: the letterbox reads the camera's own aspect.
    camera->SetRect(Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    // The full rectangle is already restored, so a shape that needs no bars is done here.
    if (!CanUse()) return;
    // One bar painter is enough, however often the window changes.
    if (camera->GetComponent<Framework::RefreshViewPort>())
        Framework::ScreenAdaptive::SetCameraRect(camera, Framework::ScreenAdaptive::GetOrientation(), 0.0f,
                                                 Framework::AspectBenchmark::UseFullWidth);
    else
        InitCamera();
}

bool GameMain::CanUse() {
    const int height = Engine::Screen::GetHeight();
    // Guards the division below against a zero height.
    if (height <= 0) return false;
    const float aspect = static_cast<float>(Engine::Screen::GetWidth()) / static_cast<float>(height);
    // The limits are exclusive: a 1080 by 1920 portrait screen gives exactly 0.5625 and is left
    // alone, while 1080 by 2400 gives 0.45 and is fitted. Orientations other than these two are
    // not fitted, whatever their aspect.
    switch (Engine::Screen::GetOrientation()) {
        case Engine::ScreenOrientation::Portrait:
            return aspect < 0.5625f;
        case Engine::ScreenOrientation::LandscapeLeft:
            return aspect > 1.7777778f;
        default:
            return false;
    }
}

void GameMain::InitCamera() {
    if (!CanUse()) return;
    Engine::Camera* camera = Framework::RuntimeData<Engine::Camera>::GetSingleton().Get(Framework::RuntimeKey::MainCamrea);
    if (!camera) return;
    Framework::ScreenAdaptive::OrthographicAdaptive(camera, 0.0f, Framework::CameraViewportPos::None,
                                                    Framework::AspectBenchmark::UseFullWidth);
}

void GameMain::InitAudioConfig() {
    // Stored without a publication: the mute toggle reads it when it wakes.
    Framework::ConfigData::GetSingleton().Set(c_IsMuteKey, Framework::ConfigValue(false));
}

}  // namespace Vunel::Game
