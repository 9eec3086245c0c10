#pragma once

// The whole scene as fuserelay builds it, loaded in a headless game world with the binary's own
// after-load hooks; objects are found by name, inactive ones included.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "../GameFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/UIModule.h"
#include "Game/Scene/MainScene.h"

namespace GameTest {

class LoadedScene : public GameWorld {
protected:
    // Loads the scene, which Startup's after-load hook moves to Initialized, the state the start
    // screen shows in.
    static void LoadToInitialized() {
        Engine::Scene::Load(&Vunel::Game::BuildMainScene);
        Frame();
        ASSERT_EQ(State(), GameState::Initialized);
        Frames(10);
    }

    static void Collect(Engine::Transform* t, std::vector<Engine::GameObject*>& out) {
        out.push_back(t->GetGameObject());
        for (int i = 0; i < t->GetChildCount(); ++i) Collect(t->GetChild(i), out);
    }
    static std::vector<Engine::GameObject*> Everything() {
        std::vector<Engine::GameObject*> all;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) Collect(root->GetTransform(), all);
        return all;
    }
    // The first object of that name, active or not; null when there is none.
    static Engine::GameObject* Named(std::string_view name) {
        for (Engine::GameObject* go : Everything())
            if (go->GetName() == name) return go;
        return nullptr;
    }
};

}  // namespace GameTest
