#pragma once

#include "BaseLib/Framework/App/SceneTimer.h"

namespace Vunel::BaseLib::Framework {

// Runs a handler once after a random delay of game time.
class LazyExecution {
public:
    // Draws the delay uniformly from [min, max] with the engine's shared generator and starts a
    // one-shot SceneTimer with it. Silently nothing for an empty handler, min < 0 or max < min.
    static void LazyExecute(SceneTimer::Handler handler, float min, float max);
};

}  // namespace Vunel::BaseLib::Framework
