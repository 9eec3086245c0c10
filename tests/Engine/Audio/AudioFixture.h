#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Core/LogCapture.h"
#include "AudioTestData.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/Backends/RecordingAudioBackend.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"

namespace AudioTest {

// A fresh engine with a recording backend and a listener on a "Main Camera" object. Clips run at
// 1000 Hz, so a sample position is a millisecond.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        Backend = backend.get();
        Engine::AudioSystem::SetBackend(std::move(backend));
        Listener = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::AudioListener>();
    }

    // A source on its own object, not playing on awake.
    static Engine::AudioSource* MakeSource(std::shared_ptr<Engine::AudioClip> clip, bool loop = false) {
        auto* source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }

    static void Frame(float dt) { Engine::Application::Frame(dt); }
    std::vector<std::string> TakeCalls() { return Backend->TakeCalls(); }

    Engine::RecordingAudioBackend* Backend = nullptr;
    Engine::AudioListener* Listener = nullptr;
    EngineTest::LogCapture Log;
};

}  // namespace AudioTest
