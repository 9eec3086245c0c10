#pragma once

#include "BaseLib/Common/ObservableInfo.h"
#include "BaseLib/Framework/App/GameState.h"

namespace Vunel::BaseLib::Framework {

// The one holder of the current game state (starts at None). Components move the game on only
// through Update and follow it by subscribing (the observer protocol): a change calls OnNext on
// every observer in subscription order, then OnCompleted on every observer; the holder publishes
// itself, so each call reads the state current at that moment. A change made by a handler is
// delivered completely before the outer delivery goes on, which then carries the new state.
// Frame-loop thread only.
class GameStateInfo;

// Leaves the holder without throwing; what the controllers' destructors call.
void UnsubscribeOnDestruction(Common::IObserver<GameStateInfo>* observer);

class GameStateInfo final : public Common::ObservableInfo<GameStateInfo> {
public:
    // Created on first use, never replaced during a run.
    static GameStateInfo& GetSingleton();

    GameState GetState() const { return m_State; }

    // Does nothing when state is the current one, so repeated triggers are harmless.
    void Update(GameState state);

private:
    GameStateInfo();

    GameState m_State = GameState::None;
};

}  // namespace Vunel::BaseLib::Framework
