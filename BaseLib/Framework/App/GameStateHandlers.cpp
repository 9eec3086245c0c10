/*
 * Maps a state value to one virtual call on the given interface, with both switches generated from
 * the shared state list.
 */
#include "BaseLib/Framework/App/GameStateHandlers.h"

namespace Vunel::BaseLib::Framework {

void DispatchStateHandler(IGameStateHandler& handler, GameState state) {
    switch (state) {
// For Lose this expands to a case GameState::Lose that calls handler.HandleLoseState().
#define VUNEL_CASE(S)      \
    case GameState::S:     \
        handler.Handle##S##State(); \
        break;
        VUNEL_GAME_STATE_LIST(VUNEL_CASE)
#undef VUNEL_CASE
        default:
            break;
    }
}

void DispatchStateCompleted(IGameStateCompleted& completed, GameState state) {
    switch (state) {
#define VUNEL_CASE(S)      \
    case GameState::S:     \
        completed.S##StateCompleted(); \
        break;
        VUNEL_GAME_STATE_LIST(VUNEL_CASE)
#undef VUNEL_CASE
        default:
            break;
    }
}

}  // namespace Vunel::BaseLib::Framework
