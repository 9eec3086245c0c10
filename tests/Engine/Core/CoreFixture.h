#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "LogCapture.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace CoreTest {

// Every recorder writes "<label>.<Hook>" here, so a test compares one list.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A behaviour that records its lifecycle, per-frame hooks included.
class Recorder : public Engine::Behaviour {
public:
    explicit Recorder(std::string label = "?") : Label(std::move(label)) {}
    std::string Label;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

    void Record(const std::string& what) const { Calls().push_back(Label + "." + what); }
};

// Records only the non-per-frame hooks, so it is in no per-frame list.
class QuietRecorder : public Engine::Behaviour {
public:
    explicit QuietRecorder(std::string label = "?") : Label(std::move(label)) {}
    std::string Label;
    void Awake() override { Calls().push_back(Label + ".Awake"); }
    void OnEnable() override { Calls().push_back(Label + ".OnEnable"); }
    void OnDisable() override { Calls().push_back(Label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(Label + ".OnDestroy"); }
};

template <class T = Recorder>
T* MakeRecorder(const std::string& label, Engine::Transform* parent = nullptr, bool active = true) {
    Engine::GameObject* go = Engine::GameObject::Create(label, parent);
    go->SetActive(active);
    return go->AddComponent<T>(label);
}

// The engine log collected; each test starts from a fresh engine (the test main resets it).
class Fixture : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    void TearDown() override { Calls().clear(); }

    static void Frame(float dt = 1.0f / 60.0f) { Engine::Application::Frame(dt); }
    static std::vector<std::string> TakeCalls() {
        std::vector<std::string> out = std::move(Calls());
        Calls().clear();
        return out;
    }

    EngineTest::LogCapture Log;
};

}  // namespace CoreTest
