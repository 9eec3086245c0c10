/*
 * Checks the delay bounds, then hands the handler to a scene timer with a random delay.
 */
#include "BaseLib/Framework/App/LazyExecution.h"

#include "Engine/Core/Random.h"

namespace Vunel::BaseLib::Framework {

void LazyExecution::LazyExecute(SceneTimer::Handler handler, float min, float max) {
    // The comparisons are negated so that a NaN bound is rejected too.
    if (!handler || !(min >= 0.0f) || !(max >= min)) return;
    SceneTimer::Create(Engine::Random::Range(min, max), std::move(handler));
}

}  // namespace Vunel::BaseLib::Framework
