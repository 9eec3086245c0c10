/*
 * Connects a controller to the shared state holder: published states go through the dispatch
 * functions to the per-state hooks, and subscribing or leaving is passed on to the holder.
 */
#include "BaseLib/Framework/App/GameStateController.h"

#include <string>

#include "Engine/Core/Log.h"

namespace Vunel::BaseLib::Framework {

void GameStateController::OnNext(GameStateInfo* value) {
    if (value) DispatchStateHandler(*this, value->GetState());
}

void GameStateController::OnError(std::exception_ptr error) { OnObservableError(error); }

void GameStateController::OnCompleted() {
    // OnCompleted carries no value, so the state is read from the holder; it can differ from the
    // one OnNext handled if a handler has called Update since.
    DispatchStateCompleted(*this, GameStateInfo::GetSingleton().GetState());
}

void GameStateController::Subscribe() { GameStateInfo::GetSingleton().Subscribe(this); }

void GameStateController::Unsubscribe() { GameStateInfo::GetSingleton().Unsubscribe(this); }

void GameStateController::OnObservableError(std::exception_ptr) {}

GameStateController::~GameStateController() { UnsubscribeOnDestruction(this); }

void UnsubscribeOnDestruction(Common::IObserver<GameStateInfo>* observer) {
    try {
        // GetSingleton creates a holder when none exists, so this call has an object to work on
        // even after a reset.
        GameStateInfo::GetSingleton().Unsubscribe(observer);
    } catch (const std::exception& e) {
        // Only possible while a publication runs; a destructor must not throw.
        Engine::Debug::LogError(std::string("game-state observer destroyed during a publication: ") + e.what());
    }
}

}  // namespace Vunel::BaseLib::Framework
