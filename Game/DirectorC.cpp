/*
 * Builds the model before subscribing, so a state event finds it; destruction ends the
 * subscription.
 */
#include "Game/DirectorC.h"

namespace Vunel::Game {

void DirectorC::Awake() {
    InitModel();
    Subscribe();
}

void DirectorC::OnDestroy() { Unsubscribe(); }

void DirectorC::InitModel() { b_Model = std::make_unique<DirectorM>(GetTransform(), FireSwimlanesTrans.Get()); }

}  // namespace Vunel::Game
