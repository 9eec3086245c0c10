/*
 * Connects the scene to LevelM: Awake creates the model before subscribing to states and presses,
 * so that handlers have a model to work on, and OnDestroy ends the state subscription.
 */
#include "Game/LevelC.h"

namespace Vunel::Game {

void LevelC::Awake() {
    InitModel();
    Subscribe();
    InitEvents();
}

void LevelC::Update() {
    if (b_Model) b_Model->ShowOperationGuide();
}

void LevelC::OnDestroy() { Unsubscribe(); }

void LevelC::InitModel() { b_Model = std::make_unique<LevelM>(FireSwimlanesTrans.Get(), this); }

void LevelC::InitEvents() {
    if (BaseLib::Framework::CanvasPointerEvent* pointer = CanvasPointerEvent.Get())
        pointer->Down.Add(this, &LevelC::CanvasPointerEvent_Down);
}

void LevelC::CanvasPointerEvent_Down(Engine::Vector2, Engine::Vector2, Engine::PointerEventData*) {
    if (b_Model) b_Model->HandlePointerDown();
}

}  // namespace Vunel::Game
