#pragma once

#include "BaseLib/Framework/App/GameState.h"

// Every state that has a handler pair, in table order (None has none). X(Name) is expanded once
// per state; the interfaces, the empty defaults and the forwarding of the generic controllers
// are generated from it so that the 16 + 16 hooks stay in step.
#define VUNEL_GAME_STATE_LIST(X) \
    X(Startup) X(Initialized) X(Restart) X(Restore) X(Ready) X(Playing) X(Lose) X(Lost) X(Over) \
    X(Pause) X(Win) X(Won) X(Accomplished) X(Upgrade) X(Replay) X(Exit)

namespace Vunel::BaseLib::Framework {

// One handler per state, called with OnNext (the state just published, or the current state on
// subscription).
class IGameStateHandler {
public:
    virtual ~IGameStateHandler() = default;
#define VUNEL_DECLARE_HANDLER(S) virtual void Handle##S##State() = 0;
    VUNEL_GAME_STATE_LIST(VUNEL_DECLARE_HANDLER)
#undef VUNEL_DECLARE_HANDLER
};

// One completion handler per state, called with OnCompleted for the state current at that moment.
class IGameStateCompleted {
public:
    virtual ~IGameStateCompleted() = default;
#define VUNEL_DECLARE_COMPLETED(S) virtual void S##StateCompleted() = 0;
    VUNEL_GAME_STATE_LIST(VUNEL_DECLARE_COMPLETED)
#undef VUNEL_DECLARE_COMPLETED
};

// The dispatch table of every game-state controller: None and values outside the table call
// nothing.
void DispatchStateHandler(IGameStateHandler& handler, GameState state);
void DispatchStateCompleted(IGameStateCompleted& completed, GameState state);

}  // namespace Vunel::BaseLib::Framework

// Empty overridable defaults for both interfaces, for the bodies of the base classes.
#define VUNEL_EMPTY_HANDLER(S) void Handle##S##State() override {}
#define VUNEL_EMPTY_COMPLETED(S) void S##StateCompleted() override {}
#define VUNEL_EMPTY_GAME_STATE_HOOKS                 \
    VUNEL_GAME_STATE_LIST(VUNEL_EMPTY_HANDLER)       \
    VUNEL_GAME_STATE_LIST(VUNEL_EMPTY_COMPLETED)
