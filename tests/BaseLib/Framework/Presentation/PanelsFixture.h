#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UIModule.h"

namespace PanelsTest {

// Tweens on the frame loop, frames on a manual clock; each test starts from a fresh process
// state (the test main resets it).
class Fixture : public ::testing::Test {
protected:
    void SetUp() override { Configure(); }
    // Everything as at the start, then this fixture's world again.
    static void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    static void Configure() { Engine::TweenManager::InstallFrameHook(); }

    // Exact binary fractions keep accumulated times exact.
    static void Frame(float dt = 0.125f) { Engine::Application::Frame(dt); }
    static void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    template <class T, class... A>
    static T* Make(const std::string& name, Engine::Component* parent = nullptr, A&&... args) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        return go->AddComponent<T>(std::forward<A>(args)...);
    }

    EngineTest::LogCapture Log;
};

}  // namespace PanelsTest
