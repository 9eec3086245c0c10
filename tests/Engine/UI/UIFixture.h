#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIModule.h"

namespace UITest {

// A plain rectangle graphic.
class Box final : public Engine::Graphic {};

// The log collected; each test starts from a fresh engine, render and UI layer (the test main
// resets them), the screen 540 x 960.
class Fixture : public ::testing::Test {
protected:
    // An overlay canvas with the 1080 x 1920 scaler: canvas units are half screen pixels.
    static Engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        Engine::Canvas* canvas = go->AddComponent<Engine::Canvas>();
        go->AddComponent<Engine::CanvasScaler>();
        return canvas;
    }

    // A child element with its rectangle: centre anchors, pivot, position and size.
    template <class T = Box>
    static T* Make(const std::string& name, Engine::Component* parent, Engine::Vector2 position = {},
                   Engine::Vector2 size = {100, 100}) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent->GetTransform());
        T* c = go->template AddComponent<T>();
        Engine::RectTransform* rt = Engine::RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return c;
    }

    EngineTest::LogCapture Log;
};

}  // namespace UITest
