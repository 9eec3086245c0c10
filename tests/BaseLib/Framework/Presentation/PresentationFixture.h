#pragma once

// A headless world for presentation components: tweens on the frame loop, a recording audio
// backend and the settings store in a temporary data directory; each test starts from a fresh
// process state (the test main resets it).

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
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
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
        Configure();
    }
    void TearDown() override {
        Engine::ResetProcessState();  // saves into the directory are written before it goes
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }
    // Everything as at the start, then this fixture's world again (the files under m_Root stay).
    void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    // The data directories under m_Root, tweens on the frame loop, a recording audio backend.
    virtual void Configure() {
        Vunel::BaseLib::Framework::DirectoryHub::SetPlatformPaths((m_Root / "persistent").string(),
                                                                   (m_Root / "assets").string());
        Engine::TweenManager::InstallFrameHook();
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        Audio = backend.get();
        Engine::AudioSystem::SetBackend(std::move(backend));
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
