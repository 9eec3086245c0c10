#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameStateHandlers.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/Model.h"
#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework::Generic {

// A controller that owns a plain model. The subclass creates it in InitModel (called from its own
// Awake) and stores it in b_Model; it is null until then.
template <class T>
class Controller : public Engine::Behaviour {
    static_assert(std::is_base_of_v<Model, T>, "T must derive from Model");

public:
    virtual void InitModel() = 0;

protected:
    Controller() = default;

    std::unique_ptr<T> b_Model;
};

template <class T>
class RoleController : public Controller<T> {
    static_assert(std::is_base_of_v<RoleModel, T>, "T must derive from RoleModel");

protected:
    RoleController() = default;
};

// A controller whose model follows the game state: every handler forwards to the same-named
// handler of b_Model, and does nothing while b_Model is null. Dispatch is that of
// Framework::GameStateController. The subclass's Awake runs InitModel() before Subscribe(), so the
// model exists when the current state is delivered on subscription.
template <class T>
class GameStateController : public Controller<T>,
                            public Common::IObserver<GameStateInfo>,
                            public Common::ISubscriber,
                            public IGameStateHandler,
                            public IGameStateCompleted {
    static_assert(std::is_base_of_v<GameStateModel, T>, "T must derive from GameStateModel");

public:
    void OnNext(GameStateInfo* value) override {
        if (value) DispatchStateHandler(*this, value->GetState());
    }
    void OnError(std::exception_ptr error) override { OnObservableError(error); }
    void OnCompleted() override { DispatchStateCompleted(*this, GameStateInfo::GetSingleton().GetState()); }
    void Subscribe() override { GameStateInfo::GetSingleton().Subscribe(this); }
    void Unsubscribe() override { GameStateInfo::GetSingleton().Unsubscribe(this); }

#define VUNEL_FORWARD_HANDLER(S) \
    void Handle##S##State() override { if (this->b_Model) this->b_Model->Handle##S##State(); }
#define VUNEL_FORWARD_COMPLETED(S) \
    void S##StateCompleted() override { if (this->b_Model) this->b_Model->S##StateCompleted(); }
    VUNEL_GAME_STATE_LIST(VUNEL_FORWARD_HANDLER)
    VUNEL_GAME_STATE_LIST(VUNEL_FORWARD_COMPLETED)
#undef VUNEL_FORWARD_HANDLER
#undef VUNEL_FORWARD_COMPLETED

protected:
    GameStateController() = default;
    // See Framework::GameStateController: a controller subscribed before it woke.
    ~GameStateController() override { UnsubscribeOnDestruction(this); }
    virtual void OnObservableError(std::exception_ptr) {}
};

template <class T>
class GameStateRoleController : public GameStateController<T> {
    static_assert(std::is_base_of_v<GameStateRoleModel, T>, "T must derive from GameStateRoleModel");

protected:
    GameStateRoleController() = default;
};

}  // namespace Vunel::BaseLib::Framework::Generic
