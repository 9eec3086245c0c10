#include "BaseLib/Framework/Business/Ads/AdPlacement.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// Touches no member after resuming, so it is safe as a member coroutine.
Engine::Task<void> AdPlacement<void>::Request() { co_await Engine::Tasks::NextFrame(); }

}  // namespace Vunel::BaseLib::Framework::Business::Ads
