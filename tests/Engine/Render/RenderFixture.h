#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"

namespace RenderTest {

// The log collected; each test starts from a fresh engine and render layer (the test main
// resets them).
class Fixture : public ::testing::Test {
protected:
    // An object with one component, at a world position.
    template <class T>
    static T* Make(const std::string& name, Engine::Vector3 position = {}, Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<T>();
    }

    // The main camera, looking at the origin from z = -10.
    static Engine::Camera* MakeMainCamera(float orthographicSize = 5.0f, Engine::Vector3 position = {0, 0, -10}) {
        Engine::Camera* camera = Make<Engine::Camera>("Main Camera", position);
        camera->GetGameObject()->SetTag("MainCamera");
        camera->SetOrthographicSize(orthographicSize);
        return camera;
    }

    static void Frame(float dt = 1.0f / 60.0f) { Engine::Application::Frame(dt); }

    EngineTest::LogCapture Log;
};

}  // namespace RenderTest
