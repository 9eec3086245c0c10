#pragma once

// A headless game world per test: a manual clock, a seeded generator, the game's scene objects
// in their scene order (camera, AssetTree before Shared, the screens before LevelC) with the
// game's own templates and art, the settings store in a temporary data directory, and a recorder
// of game-state changes with their game times. Each test starts from a fresh process state (the
// test main resets it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/RuntimeKey.h"
#include "BaseLib/Framework/App/SystemUtility.h"
#include "BaseLib/Framework/Presentation/AudioPlayer.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Scene/CameraRigHub.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/Backends/RecordingAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Vibration.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Canvas.h"
#include "Game/AssetTree.h"
#include "Game/CameraTarget.h"
#include "Game/CombustibleBlockG.h"
#include "Game/CombustibleGroupG.h"
#include "Game/DirectorC.h"
#include "Game/EndBlockG.h"
#include "Game/FireSwimlaneG.h"
#include "Game/FuseBlockG.h"
#include "Game/LaneRopeSegmentG.h"
#include "Game/LaneRopesC.h"
#include "Game/LevelC.h"
#include "Game/Screens/SwimlaneGroupAimPanel.h"
#include "Game/Screens/TapOperationGuide.h"
#include "Game/Scene/GamePrefabs.h"
#include "Game/Scene/PrefabLook.h"
#include "Game/Screens/UnpackPanels.h"
#include "Game/Shared.h"
#include "Sdk/Analytics/Analytics.h"
#include "Sdk/RemoteConfig/RemoteConfigService.h"

namespace GameTest {

namespace Game = Vunel::Game;
namespace Framework = Vunel::BaseLib::Framework;
using Framework::GameState;

struct StateChange {
    GameState State;
    float Time;       // game time
    float TimeScale;  // at the change
};

class StateRecorder final : public Vunel::BaseLib::Common::IObserver<Framework::GameStateInfo> {
public:
    void OnNext(Framework::GameStateInfo* value) override {
        if (value) Changes.push_back({value->GetState(), Engine::Time::GetTime(), Engine::Time::GetTimeScale()});
    }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

    // Game time of the first change to state (after `from`), or -1.
    float TimeOf(GameState state, float from = -1.0f) const {
        for (const auto& c : Changes)
            if (c.State == state && c.Time > from) return c.Time;
        return -1.0f;
    }
    const StateChange* Find(GameState state) const {
        for (const auto& c : Changes)
            if (c.State == state) return &c;
        return nullptr;
    }

    std::vector<StateChange> Changes;
};

class GameWorld : public ::testing::Test {
protected:
    // 1/64 s: exact in binary, so accumulated times are exact.
    static constexpr float c_Dt = 1.0f / 64.0f;
    static constexpr int c_LevelMax = 30;  // the art's 20 level-up and 10 rewarded pictures

    void SetUp() override {
        m_Root = std::filesystem::temp_directory_path() / ("game-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        Configure();
    }

    void TearDown() override {
        Engine::ResetProcessState();  // pending saves are written before the directory goes
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    // Everything as at the start, then this world's set-up again (the files under m_Root stay).
    void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }

    // The data directories under m_Root (the engine's own files, the remote configuration's
    // cache, too), a recording audio backend, tweens on the frame loop and seeded generators.
    virtual void Configure() {
        Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(), (m_Root / "assets").string());
        Engine::Paths::SetPersistentDataPath((m_Root / "persistent").string());
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        Sound = backend.get();
        Engine::AudioSystem::SetBackend(std::move(backend));
        Engine::TweenManager::InstallFrameHook();
        Engine::TweenManager::SeedShakes(7);
        Engine::Random::InitState(12345);
    }

    template <class T>
    static T* Make(const char* name, const std::function<void(T&)>& setup = {}) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        if (setup) setup(*component);
        go->SetActive(true);
        return component;
    }

    // The scene in its creation order; stored "Level" first when given.
    void BuildScene(int storedLevel = 0) {
        if (storedLevel != 0)
            Framework::ConfigData::GetSingleton().Set(Game::Shared::c_LevelKey, Framework::ConfigValue(int32_t{storedLevel}));
        Target = Make<Game::CameraTarget>("CameraTarget");
        Camera = Make<Engine::Camera>("Main Camera", [](Engine::Camera& c) {
            c.SetOrthographicSize(5.0f);
            c.SetAspect(9.0f / 16.0f);
        });
        Camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        Camera->GetGameObject()->AddComponent<Engine::CameraBrain>();
        Make<Engine::VirtualCamera>("CameraRig", [this](Engine::VirtualCamera& rig) {
            rig.SetFollow(Target->GetTransform());
            rig.GetGameObject()->AddComponent<Framework::CameraRigHub>();
        });
        Framework::RuntimeData<Engine::Camera>::GetSingleton().Set(Framework::RuntimeKey::MainCamrea, Camera, false);
        Tree = Make<Game::AssetTree>(
            "AssetTree", [](Game::AssetTree& t) { Game::GamePrefabs::Fill(t, Game::PrefabLook::FromArt()); });
        SharedState = Make<Game::Shared>("Shared");
        Lanes = Engine::GameObject::Create("FireSwimlanes")->GetTransform();
        Make<Game::DirectorC>("Director", [this](Game::DirectorC& d) { d.FireSwimlanesTrans = Lanes; });
        Ropes = Make<Game::LaneRopesC>("LaneRopes");
        // Subscribed as the UI canvas does, before Initialized.
        AimPanel = Make<Game::SwimlaneGroupAimPanel>("AimPanel");
        AimPanel->Subscribe();
        MakeGuide();
        // Sound on (GameMain stores it at Initialized in the game), source 0 the tap sound.
        Framework::ConfigData::GetSingleton().Set(std::string(Framework::AudioPlayer::c_ConfigName),
                                                  Framework::ConfigValue(false));
        Make<Framework::AudioPlayer>("AudioPlayer", [](Framework::AudioPlayer& player) {
            auto* source = player.GetGameObject()->AddComponent<Engine::AudioSource>();
            source->SetPlayOnAwake(false);
            auto data = std::make_shared<Engine::AudioClipData>();
            data->Frequency = 8000;
            data->Channels = 1;
            data->Samples.assign(800, 0.0f);
            source->SetClip(Engine::AudioClip::FromData("tap", data));
            player.AudioSources = {source};
        });
        // Two pictures of the level-up row unpacked; the rows read them at Initialized.
        Framework::ConfigData::GetSingleton().Set(Game::UnpackByUpgradePanel::c_UnpackCountKey,
                                                  Framework::ConfigValue(int32_t{2}));
        Make<Game::UnpackByUpgradePanel>("UpgradePanel")->Subscribe();
        Make<Game::UnpackByRewardPanel>("RewardPanel")->Subscribe();
        Pointer = Make<Framework::CanvasPointerEvent>("CanvasPointerEvent", [](Framework::CanvasPointerEvent& p) {
            p.GetGameObject()->AddComponent<Engine::Canvas>();
        });
        Level = Make<Game::LevelC>("LevelC", [this](Game::LevelC& l) {
            l.FireSwimlanesTrans = Lanes;
            l.CanvasPointerEvent = Pointer;
        });
        Make<Framework::GameStateRepeaterController>("Repeater");
        Framework::GameStateInfo::GetSingleton().Subscribe(&Recorder);
        Framework::GameStateInfo::GetSingleton().Update(GameState::Initialized);
    }

    // The tap hint as the scene has it: hidden, closed by a press on its own canvas's source.
    void MakeGuide() {
        Engine::GameObject* overlay = Engine::GameObject::Create("TapOperationGuide");
        overlay->SetActive(false);
        overlay->AddComponent<Engine::Canvas>();
        GuideSource = overlay->AddComponent<Framework::CanvasPointerEvent>();
        Guide = overlay->AddComponent<Game::TapOperationGuide>();
        Guide->CanvasPointerEvent = GuideSource;
    }

    // What the start button does: Restart, which the repeater moves on to Ready.
    static void StartLevel() { Framework::GameStateInfo::GetSingleton().Update(GameState::Restart); }
    static GameState State() { return Framework::GameStateInfo::GetSingleton().GetState(); }
    static float Now() { return Engine::Time::GetTime(); }

    static void Frame() { Engine::Application::Frame(c_Dt); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until pred holds or seconds of real (unscaled) time have passed; true when it held.
    static bool RunUntil(const std::function<bool()>& pred, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / c_Dt); i < n; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    // A shown hint lies over the play field: the press closes it and goes no further.
    // Like RunUntil, with every tap hint closed by a press on it as soon as it shows.
    bool RunClosingHints(const std::function<bool()>& pred, float seconds) {
        return RunUntil(
            [&] {
                if (Guide->IsShown()) Tap();
                return pred();
            },
            seconds);
    }
    void Tap() {
        if (Guide->IsShown())
            GuideSource->Down.Raise(m_Zero, m_Zero, nullptr);
        else
            Pointer->Down.Raise(m_Zero, m_Zero, nullptr);
    }
    Game::LevelM& Model() { return *Level->GetModel(); }
    // How often the tap sound started.
    int TapSounds() const {
        int count = 0;
        for (const std::string& call : Sound->Calls()) count += call.rfind("play tap ", 0) == 0;
        return count;
    }

    StateRecorder Recorder;
    Game::CameraTarget* Target = nullptr;
    Engine::Camera* Camera = nullptr;
    Game::AssetTree* Tree = nullptr;
    Game::Shared* SharedState = nullptr;
    Engine::Transform* Lanes = nullptr;
    Game::LaneRopesC* Ropes = nullptr;
    Game::SwimlaneGroupAimPanel* AimPanel = nullptr;
    Game::TapOperationGuide* Guide = nullptr;
    Framework::CanvasPointerEvent* GuideSource = nullptr;
    Engine::RecordingAudioBackend* Sound = nullptr;
    Framework::CanvasPointerEvent* Pointer = nullptr;
    Game::LevelC* Level = nullptr;

private:
    std::filesystem::path m_Root;
    Engine::Vector2 m_Zero;
};

}  // namespace GameTest
