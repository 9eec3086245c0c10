#pragma once

#include <exception>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/Controller.h"
#include "BaseLib/Framework/App/GameStateHandlers.h"
#include "BaseLib/Framework/App/GameStateInfo.h"

namespace Vunel::BaseLib::Framework {

// Base of the components that follow the game state: override the handlers of the states you
// care about (all empty by default). OnNext calls the handler of the published state; OnCompleted
// calls the completion handler of the state current at that moment, which may already have moved
// on. The base never subscribes by itself: a concrete controller calls Subscribe() in Awake and
// Unsubscribe() in OnDestroy, and never from inside a state handler.
class GameStateController : public Controller,
                            public Common::IObserver<GameStateInfo>,
                            public Common::ISubscriber,
                            public IGameStateHandler,
                            public IGameStateCompleted {
public:
    void OnNext(GameStateInfo* value) final;
    void OnError(std::exception_ptr error) final;
    void OnCompleted() final;
    void Subscribe() final;
    void Unsubscribe() final;

    VUNEL_EMPTY_GAME_STATE_HOOKS

protected:
    GameStateController() = default;
    // Others may subscribe a controller that never woke (the UI canvas does), and such a
    // controller never gets OnDestroy: leaving the state holder here keeps it from calling a
    // deleted observer.
    ~GameStateController() override;
    // The protocol never sends errors; kept for symmetry with the observer interface.
    virtual void OnObservableError(std::exception_ptr error);
};

class GameStateRoleController : public GameStateController {
protected:
    GameStateRoleController() = default;
};

}  // namespace Vunel::BaseLib::Framework
