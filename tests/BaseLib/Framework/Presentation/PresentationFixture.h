#pragma once

// A headless world for presentation components: a fresh engine, render, UI and tween layer, a
// recording audio backend, a fresh settings store in a temporary data directory, and a main
// camera registry with nothing in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/Backends/RecordingAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/TestReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderRegistry.h"
#include "Engine/Render/Screen.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UIModule.h"

namespace PresentationTest {

namespace fs = std::filesystem;

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "presentation-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(),
                                                                   (m_Root / "assets").string());
        Reset();
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        Audio = backend.get();
        Engine::AudioSystem::SetBackend(std::move(backend));
    }
    void TearDown() override {
        Vunel::BaseLib::Framework::SerializeHelper::WaitForPendingSaves();
        Reset();
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths({}, {});
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }
    static void Reset() {
        using namespace Vunel::BaseLib::Framework;
        Engine::ResetEngineForTests();
        Engine::ResetRenderForTests();
        Engine::UIModule::ResetForTests();
        Engine::AudioSystem::ResetForTests();
        Engine::TweenManager::Reset();
        Engine::TweenManager::InstallFrameHook();
        RuntimeData<Engine::Camera>::ResetSingletonForTests();
        GameStateInfo::ResetSingletonForTests();
        ConfigInfo::ResetSingletonForTests();
    }

    // An object made inactive, so that scene data can be set before its creation hooks run.
    static Engine::GameObject* Inactive(const char* name, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->SetActive(false);
        return go;
    }

    // The main camera, registered, looking along +z from z = -10.
    static Engine::Camera* MakeMainCamera(float orthographicSize = 5.0f) {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(orthographicSize);
        Vunel::BaseLib::Framework::RuntimeData<Engine::Camera>::GetSingleton().Set(
            Vunel::BaseLib::Framework::RuntimeKey::MainCamrea, camera, false);
        return camera;
    }

    // A silent clip of `frames` samples at 1000 Hz.
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, int frames = 100) {
        auto data = std::make_shared<Engine::AudioClipData>();
        data->Frequency = 1000;
        data->Channels = 1;
        data->Samples.assign(static_cast<std::size_t>(frames), 0.0f);
        return Engine::AudioClip::FromData(name, data);
    }

    static void Frame(float dt = 0.125f) { Engine::Application::Frame(dt); }
    static void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    Engine::RecordingAudioBackend* Audio = nullptr;
    EngineTest::LogCapture Log;
    fs::path m_Root;
};

}  // namespace PresentationTest
