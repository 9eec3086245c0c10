// A steady Playing frame of the game model: level 9 (5 lanes) with the shipped templates (their
// fire particles and lane strips included) and every tween and timer of the model live, played
// by a tapper that relays whenever it can. Budget: 0.2 ms per frame, and no heap allocation per
// frame once warm apart from generation and release (counted by replacing the global operator
// new). Frames that generate, release or save are counted apart: a group generated, any scene
// object created or destroyed (groups, relay sprites, score pops), or a record save scheduled.
// The counter sees every thread, so a save's worker is waited for (untimed) before the next
// frame is measured.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "BaseLib/Framework/Scene/CameraRigHub.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderRegistry.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Tween/TweenManager.h"
#include "Game/AssetTree.h"
#include "Game/CameraTarget.h"
#include "Game/CombustibleBlockG.h"
#include "Game/CombustibleGroupG.h"
#include "Game/EndBlockG.h"
#include "Game/FireSwimlaneG.h"
#include "Game/FuseBlockG.h"
#include "Game/LaneRopeSegmentG.h"
#include "Game/DirectorC.h"
#include "Game/LaneRopesC.h"
#include "Game/LevelC.h"
#include "Game/Scene/GamePrefabs.h"
#include "Game/Scene/PrefabLook.h"
#include "Game/Shared.h"
#include "Sdk/RemoteConfig/RemoteConfigService.h"

#include "AllocationCounter.h"

namespace {

namespace Framework = Vunel::BaseLib::Framework;
namespace Game = Vunel::Game;
using Framework::GameState;

template <class T>
T* Make(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// Each run of the benchmark function starts from a fresh engine and fresh game singletons.
void ResetWorld() {
    Engine::ResetProcessState();
}

Game::LevelC* BuildScene() {
    ResetWorld();
    Engine::TweenManager::InstallFrameHook();
    Engine::Random::InitState(9);
    auto* target = Make<Game::CameraTarget>("CameraTarget");
    auto* camera = Make<Engine::Camera>("Main Camera");
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(9.0f / 16.0f);
    camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->GetGameObject()->AddComponent<Engine::CameraBrain>();
    Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
    rig->SetActive(false);
    rig->AddComponent<Engine::VirtualCamera>()->SetFollow(target->GetTransform());
    rig->AddComponent<Framework::CameraRigHub>();
    rig->SetActive(true);
    Framework::RuntimeData<Engine::Camera>::GetSingleton().Set(Framework::RuntimeKey::MainCamrea, camera, false);
    Game::GamePrefabs::Fill(*Make<Game::AssetTree>("AssetTree"), Game::PrefabLook::FromArt());
    Framework::ConfigData::GetSingleton().Set("Level", Framework::ConfigValue(int32_t{9}));
    Make<Game::Shared>("Shared");
    Engine::Transform* lanes = Engine::GameObject::Create("FireSwimlanes")->GetTransform();
    Engine::GameObject* director = Engine::GameObject::Create("Director");
    director->SetActive(false);
    director->AddComponent<Game::DirectorC>()->FireSwimlanesTrans = lanes;
    director->SetActive(true);
    Make<Game::LaneRopesC>("LaneRopes");
    Engine::GameObject* level = Engine::GameObject::Create("LevelC");
    level->SetActive(false);
    auto* levelC = level->AddComponent<Game::LevelC>();
    levelC->FireSwimlanesTrans = lanes;
    level->SetActive(true);
    Make<Framework::GameStateRepeaterController>("Repeater");
    Framework::GameStateInfo::GetSingleton().Update(GameState::Initialized);
    return levelC;
}

GameState State() { return Framework::GameStateInfo::GetSingleton().GetState(); }

// A new level from the start button, played up to its first frames of Playing.
void StartPlaying(Game::LevelC* level) {
    if (State() != GameState::Initialized && State() != GameState::Upgrade) {
        // End whatever is left of the previous level the way the player would: lose, then over.
        for (int i = 0; i < 2000 && State() != GameState::Lost && State() != GameState::Upgrade; ++i)
            Engine::Application::Frame(1.0f / 60.0f);
        if (State() == GameState::Lost) Framework::GameStateInfo::GetSingleton().Update(GameState::Over);
    }
    if (State() != GameState::Over) Framework::GameStateInfo::GetSingleton().Update(GameState::Restart);
    for (int i = 0; i < 2000 && State() != GameState::Playing; ++i) Engine::Application::Frame(1.0f / 60.0f);
    for (int i = 0; i < 60; ++i) {
        if (level->GetModel()->CanRelayNow()) level->GetModel()->HandlePointerDown();
        Engine::Application::Frame(1.0f / 60.0f);
    }
}

void BM_PlayingFrameLevel9(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "fuserelay-bench-gamemodel";
    std::filesystem::remove_all(root);
    Framework::DirectoryHub::SetPlatformPaths((root / "persistent").string(), (root / "assets").string());
    Game::LevelC* level = BuildScene();
    StartPlaying(level);

    std::size_t quietFrames = 0, quietAllocations = 0, busyFrames = 0, busyAllocations = 0;
    auto& groups = Game::CombustibleGroupG::GetSingleton().GetGeneratorCollection();
    for (auto _ : state) {
        if (State() != GameState::Playing) {
            state.PauseTiming();
            StartPlaying(level);
            Framework::SerializeHelper::WaitForPendingSaves();
            state.ResumeTiming();
        }
        if (level->GetModel()->CanRelayNow()) level->GetModel()->HandlePointerDown();
        const int groupsBefore = groups.GetCount();
        const std::size_t objectsBefore = Engine::Object::LiveCount();
        const std::size_t before = g_Allocations.load(std::memory_order_relaxed);
        Engine::Application::Frame(1.0f / 60.0f);
        const std::size_t allocations = g_Allocations.load(std::memory_order_relaxed) - before;
        const bool saving = Framework::SerializeHelper::GetPendingSaveCount() != 0;
        if (saving || groups.GetCount() != groupsBefore || Engine::Object::LiveCount() != objectsBefore) {
            ++busyFrames;
            busyAllocations += allocations;
            if (saving) {
                state.PauseTiming();
                Framework::SerializeHelper::WaitForPendingSaves();
                state.ResumeTiming();
            }
        } else {
            ++quietFrames;
            quietAllocations += allocations;
        }
    }
    state.counters["lanes"] = Game::Shared::s_SwimlaneCount;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["allocs_per_generating_frame"] =
        busyFrames ? static_cast<double>(busyAllocations) / static_cast<double>(busyFrames) : 0.0;
    ResetWorld();
    std::filesystem::remove_all(root);
}

BENCHMARK(BM_PlayingFrameLevel9)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
