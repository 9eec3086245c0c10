#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIModule.h"

namespace SceneKitTest {

// Tweens on the frame loop, frames on a manual clock, the engine log collected; each test starts
// from a fresh process state (the test main resets it).
class Fixture : public ::testing::Test {
protected:
    void SetUp() override { Configure(); }
    // Everything as at the start, then this fixture's world again.
    static void StartOver() {
        Engine::ResetProcessState();
        Configure();
    }
    static void Configure() { Engine::TweenManager::InstallFrameHook(); }

    // An orthographic camera registered as the main camera, looking along +z from position.
    static Engine::Camera* MakeMainCamera(float orthographicSize = 5.0f, Engine::Vector3 position = {0, 0, -10}) {
        auto* camera = Make<Engine::Camera>("Main Camera");
        camera->GetTransform()->SetPosition(position);
        camera->SetOrthographicSize(orthographicSize);
        Vunel::BaseLib::Framework::RuntimeData<Engine::Camera>::GetSingleton().Set(
            Vunel::BaseLib::Framework::RuntimeKey::MainCamrea, camera, false);
        return camera;
    }

    // Exact binary fractions keep accumulated times exact.
    static void Frame(float dt = 0.125f) { Engine::Application::Frame(dt); }
    static void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    template <class T, class... A>
    static T* Make(const char* name, A&&... args) {
        return Engine::GameObject::Create(name)->AddComponent<T>(std::forward<A>(args)...);
    }

    EngineTest::LogCapture Log;
};

// A draw that hands out scripted values and records the ranges it was asked for.
struct ScriptedDraw {
    ScriptedDraw() = default;
    ScriptedDraw(std::initializer_list<int> values) : Values(values) {}

    std::deque<int> Values;
    std::vector<std::pair<int, int>> Asked;

    auto Fn() {
        return [this](int minIncl, int maxExcl) {
            Asked.emplace_back(minIncl, maxExcl);
            if (Values.empty()) {
                ADD_FAILURE() << "unexpected draw in [" << minIncl << ", " << maxExcl << ")";
                return minIncl;
            }
            const int v = Values.front();
            Values.pop_front();
            return v;
        };
    }
};

}  // namespace SceneKitTest
