#pragma once

#include <memory>

#include "BaseLib/Framework/Business/Ads/AdPlacement.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// The load and request routines of every AdMob placement (P). Each holds its placement shared,
// so the placement outlives every suspension, and none takes a parameter by reference.

// An immediate success when the placement is ready, otherwise a request.
template <class P>
Engine::Task<void> LoadRoutine(std::shared_ptr<P> self) {
    if (self->IsReady()) {
        self->OnLoadSuccess(self.get());
        co_return;
    }
    co_await self->Request();
}

// The base's wait, then the placement's own network request (requestNow) unless one is in flight.
template <class P>
Engine::Task<void> RequestRoutine(std::shared_ptr<P> self, void (P::*requestNow)()) {
    co_await self->AdPlacement<>::Request();
    if (self->b_IsRequesting) co_return;
    ((*self).*requestNow)();
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
