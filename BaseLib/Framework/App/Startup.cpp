#include "BaseLib/Framework/App/Startup.h"

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/RemoteRegistrar.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/RuntimeKey.h"
#include "BaseLib/Framework/App/TrackTool.h"
#include "BaseLib/Framework/App/UnhandledError.h"
#include "BaseLib/Hub/Analytics/Scheduler.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Vunel::BaseLib::Framework {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// Camera::GetMain lists cameras as they are enabled, and during a scene load's Awakes Startup
// runs before any camera's OnEnable: ask the tagged objects directly for an enabled camera.
Engine::Camera* FindMainCamera() {
    if (Engine::Camera* main = Engine::Camera::GetMain()) return main;
    for (Engine::GameObject* go : Engine::GameObject::FindGameObjectsWithTag(kMainCameraTag)) {
        if (!go->IsActiveInHierarchy()) continue;
        Engine::Camera* camera = go->GetComponent<Engine::Camera>();
        if (camera && camera->IsEnabled()) return camera;
    }
    return nullptr;
}

}  // namespace

void Startup::Awake() { Subscribe(); }

void Startup::OnDestroy() { Unsubscribe(); }

void Startup::HandleStartupState() {
    if (m_HasInitialised) return;
    m_HasInitialised = true;
    Init();
}

void Startup::Init() {
    Engine::Platform::SetSleepTimeout(c_SleepTimeout);
    RegisterMainCamera();
    RegisterUICanvas();
    InitErrorTracking();
    // Not guarded: a failure here ends Init and reaches the engine log, which the error log
    // already collects.
    RemoteRegistrar::Register();
}

void Startup::InitAppSettings() { Engine::Platform::SetSleepTimeout(c_SleepTimeout); }

void Startup::InitRuntimeData() {
    RegisterMainCamera();
    RegisterUICanvas();
}

void Startup::RegisterMainCamera() {
    Engine::Camera* camera = FindMainCamera();
    if (!camera) {
        Engine::GameObject* go = Engine::GameObject::Find("MainCamera");
        if (!go) go = Engine::GameObject::Find("Main Camera");
        if (go) camera = go->GetComponent<Engine::Camera>();
    }
    if (!camera) return;
    RuntimeData<Engine::Camera>::GetSingleton().Set(RuntimeKey::MainCamrea, camera, false);
    RuntimeData<Engine::Behaviour>::GetSingleton().Set(RuntimeKey::MainBehaviour, this, false);
}

void Startup::RegisterUICanvas() {
    Engine::GameObject* go = Engine::GameObject::Find(c_UICanvasName);
    if (!go) go = Engine::GameObject::FindWithTag(c_UICanvasName);
    if (!go) return;
    if (auto* rect = go->GetComponent<Engine::RectTransform>())
        RuntimeData<Engine::RectTransform>::GetSingleton().Set(RuntimeKey::UICanvasRectTrans, rect, false);
    if (auto* canvas = go->GetComponent<Engine::Canvas>())
        RuntimeData<Engine::Canvas>::GetSingleton().Set(RuntimeKey::UICanvas, canvas, false);
}

void Startup::InitErrorTracking() {
    try {
        UnhandledError::Add(&Startup::CurrentDomain_UnhandledException);
        TrackTool::On();
        StartRoutine(CollectCrashReports());
    } catch (...) {
        Log::Write(std::current_exception());
    }
}

void Startup::CurrentDomain_UnhandledException(std::exception_ptr error) {
    if (!error) return;
    Log::Write(error);
    // The process ends when this returns: what is pending would be lost with it.
    Log::Flush();
}

Engine::Task<void> Startup::CollectCrashReports() {
    co_await Engine::Tasks::NextFrame();
    for (const std::string& report : CollectCrashReports_iOS()) {
        Log::Write(std::string_view(report));
        co_await Engine::Tasks::EndOfFrame();
    }
}

std::vector<std::string> Startup::CollectCrashReports_iOS() { return {}; }

void Startup::SwitchGameStateToInitialized() { GameStateInfo::GetSingleton().Update(GameState::Initialized); }

// Here, in the .cpp of a class the scene uses, so that the linker keeps the registrars.
ENGINE_SCENE_HOOK(AfterSceneLoad, Startup::SwitchGameStateToInitialized);
ENGINE_SCENE_HOOK(AfterSceneLoad, Hub::Analytics::Scheduler::InitAnalytics);

}  // namespace Vunel::BaseLib::Framework
