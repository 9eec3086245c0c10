#pragma once

#include <vector>

#include "BaseLib/Framework/App/GameState.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Scene/SceneUi.h"

namespace Vunel::Game::SceneUi {

// A full-screen panel of type T (a state panel) under the canvas, hidden until the canvas shows
// it for one of its states.
template <class T>
T* StatePanelOf(Engine::Component* canvas, const char* name, std::vector<BaseLib::Framework::GameState> states) {
    Engine::RectTransform* rect = Node(canvas, name);
    Stretch(rect);
    rect->GetGameObject()->SetActive(false);
    T* panel = rect->GetGameObject()->template AddComponent<T>();
    panel->GameStates = std::move(states);
    return panel;
}

}  // namespace Vunel::Game::SceneUi
