#pragma once

#include <exception>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/GameStateController.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework {

// The start-up controller: wakes second (after Program, before every ordinary component),
// subscribes and so receives Startup at once, and prepares the process on it (Init):
//  1 the screen sleep time-out (c_SleepTimeout seconds);
//  2 the main camera under RuntimeKey::MainCamrea in RuntimeData<Engine::Camera>, and this
//    component under MainBehaviour in RuntimeData<Engine::Behaviour> (the host other
//    components start routines on); neither when there is no camera;
//  3 the UI canvas object (named, else tagged, "UICanvas"): its RectTransform under
//    UICanvasRectTrans, its Canvas under UICanvas;
//  4 error tracking, as one guarded step: unhandled errors into the error log, the engine log
//    stream into error reports (TrackTool::On), the crash reports of earlier runs;
//  5 the remote settings of the subsystems above (RemoteRegistrar::Register).
// Components waking after it read the registries in their Awake. Its after-load hooks (this
// .cpp registers them) move the game to Initialized, the only place that sets it, and start
// the analytics service.
class Startup : public GameStateController {
public:
    static constexpr int ExecutionOrder = -1995;
    static constexpr int c_SleepTimeout = 120;
    static constexpr const char* c_UICanvasName = "UICanvas";

    void Awake() override;
    void OnDestroy() override;
    void HandleStartupState() override;

    // Registered as an after-load hook; called by the engine once per first scene load.
    static void SwitchGameStateToInitialized();

private:
    void Init();
    // The sleep time-out alone and the registration alone; Init does the same work itself.
    void InitAppSettings();
    void InitRuntimeData();
    void RegisterMainCamera();
    void RegisterUICanvas();
    void InitErrorTracking();

    // Any thread: only writes to the error log.
    static void CurrentDomain_UnhandledException(std::exception_ptr error);
    Engine::Task<void> CollectCrashReports();
    // Reports a crash of an earlier run left; the desktop keeps none.
    static std::vector<std::string> CollectCrashReports_iOS();

    bool m_HasInitialised = false;
};

}  // namespace Vunel::BaseLib::Framework
