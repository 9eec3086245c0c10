#pragma once

#include <array>
#include <climits>
#include <optional>
#include <string>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/RemoteSetting.h"
#include "BaseLib/Framework/App/SingletonComponent.h"
#include "BaseLib/Framework/Scene/CameraViewSwimlane.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"

namespace Engine {
class StateReset;
}

namespace Vunel::Game {

class FuseBlockC;

// The game-wide state of the level being played: level number, lane count and aim (derived
// from the stored "Level" at every settings publication), the camera's half sizes, the row
// origin, and the game's constants. The level state is process-wide (static); the tutorial
// slots and the shake tuning belong to the one scene instance.
//
// Create AssetTree before Shared: the level's lane count reads the atlases' picture counts the
// moment Shared subscribes to the settings.
class Shared final : public BaseLib::Framework::SingletonComponent<Shared>,
                     public BaseLib::Common::IObserver<BaseLib::Framework::ConfigInfo>,
                     public BaseLib::Common::ISubscriber {
public:
    static constexpr float c_ReadyTextDuration = 1.5f;
    static constexpr int c_SwimlaneCountMin = 2;
    static constexpr int c_SwimlaneCountMax = 5;
    static constexpr float c_LevelStartAnimationDuration = 0.8f;
    static constexpr int c_BlockCountMin = 3;
    static constexpr int c_BlockCountMax = 6;
    static constexpr int c_BlockCountLength = 4;
    static constexpr float c_HalfBlockSize = 0.5f;
    static constexpr float c_BlockSize = 0.94f;
    static constexpr float c_BurningTime = 0.4f;
    static constexpr const char* c_LevelKey = "Level";
    static constexpr int c_MinLevel = 1;
    static constexpr int c_UnreachableAim = INT_MAX;

    static inline int s_SwimlaneCount = 0;
    static inline int s_FirstSwimlaneOrder = 0;
    static inline int s_Level = 0;
    static inline int s_PlayingLevel = 0;
    static inline int s_SwimlaneGroupAim = 0;

    // Scene tuning and tutorial slots (Ref: the fuse blocks die with their groups).
    float CombustibleBlockShakeStrength = 0.7f;
    int CombustibleBlockShakeVibrato = 30;
    Engine::Ref<FuseBlockC> FirstFuseBlock;
    Engine::Ref<FuseBlockC> SecondFuseBlock;
    Engine::Ref<FuseBlockC> ThirdFuseBlock;

    // Shared with the remote configuration client, which fills them at every completed fetch.
    using IntSetting = BaseLib::Framework::RemoteSettingPtr<int>;
    IntSetting m_OpeationGuideLimitSetting = BaseLib::Framework::MakeRemoteSetting<int>("OpeationGuideLimit", 2);
    IntSetting m_SwimlaneCountLevelLimit2Setting =
        BaseLib::Framework::MakeRemoteSetting<int>("SwimlaneCountLevelLimit2", 3);
    IntSetting m_SwimlaneCountLevelLimit3Setting =
        BaseLib::Framework::MakeRemoteSetting<int>("SwimlaneCountLevelLimit3", 6);
    IntSetting m_SwimlaneCountLevelLimit4Setting =
        BaseLib::Framework::MakeRemoteSetting<int>("SwimlaneCountLevelLimit4", 9);
    IntSetting m_SwimlaneCountLevelLimit5Setting =
        BaseLib::Framework::MakeRemoteSetting<int>("SwimlaneCountLevelLimit5", 12);

    void Awake() override;
    void OnDestroy() override;

    void OnNext(BaseLib::Framework::ConfigInfo* value) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    void SetLevel(int level);
    void SetSwimlaneCount(int level);
    void SetSwimlaneGroupCount(int level);
    // -1 for a count outside 2..5.
    int GetSwimlaneCountLevelLimit(int swimlaneCount);
    // How many levels show tap hints: levels below this number do (at most 3).
    int GetOperationGuideLimit() const;
    void InitRemoteConfig();
    // What creation does after the singleton's own step: Subscribe, then InitCamera.
    void Init();
    // Nothing to set up: every field has its value from the scene or its declaration.
    void InitProperties() {}

    static void InitCamera();
    static Engine::Camera* GetActiveCamera() { return s_ActiveCamera.Get(); }
    static float GetOrthographicHeight() { return s_OrthographicHeight; }
    static float GetOrthographicWidth() { return s_OrthographicWidth; }
    static float GetFireSwimlanePosY() { return s_FireSwimlanePosY; }
    static void SetFireSwimlanePosY(float y) { s_FireSwimlanePosY = y; }
    static const std::optional<BaseLib::Framework::CameraViewSwimlane>& GetCameraViewSwimlane() { return s_CameraViewSwimlane; }
    static void SetCameraViewSwimlane(std::optional<BaseLib::Framework::CameraViewSwimlane> lanes) { s_CameraViewSwimlane = std::move(lanes); }

    // Picture count of both ice-cream atlases; 0 when either is missing. Computed at each read.
    static int GetLevelMax();

private:
    // The level state as at the first start.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static inline Engine::Ref<Engine::Camera> s_ActiveCamera;
    static inline float s_OrthographicHeight = 0.0f;
    static inline float s_OrthographicWidth = 0.0f;
    static inline float s_FireSwimlanePosY = 0.0f;
    static inline std::optional<BaseLib::Framework::CameraViewSwimlane> s_CameraViewSwimlane;

    std::array<IntSetting, 4> m_SwinlaneCountLevelLimitSettings{};
    bool m_RemoteConfigInitialized = false;
};

}  // namespace Vunel::Game
