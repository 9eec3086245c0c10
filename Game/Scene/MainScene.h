#pragma once

namespace Vunel::Game {

// Builds the game's one scene, object by object. The creation order is part of the behaviour:
// it breaks ties of execution order and so decides the order in which components subscribe to
// the game state (and therefore the order in which they receive it).
void BuildMainScene();

}  // namespace Vunel::Game
