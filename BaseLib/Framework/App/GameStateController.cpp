#include "BaseLib/Framework/App/GameStateController.h"

namespace Vunel::BaseLib::Framework {

void GameStateController::OnNext(GameStateInfo* value) {
    if (value) DispatchStateHandler(*this, value->GetState());
}

void GameStateController::OnError(std::exception_ptr error) { OnObservableError(error); }

void GameStateController::OnCompleted() {
    DispatchStateCompleted(*this, GameStateInfo::GetSingleton().GetState());
}

void GameStateController::Subscribe() { GameStateInfo::GetSingleton().Subscribe(this); }

void GameStateController::Unsubscribe() { GameStateInfo::GetSingleton().Unsubscribe(this); }

void GameStateController::OnObservableError(std::exception_ptr) {}

}  // namespace Vunel::BaseLib::Framework
