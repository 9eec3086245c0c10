/*
 * Returns the game's four fixed identity strings in one value.
 */
#include "Product.h"

namespace FuseRelay {

Engine::ProductIdentity Product() { return {"com.vunel.fuserelay", "Vunel/FuseRelay", "Fuse Relay", "FUSERELAY_"}; }

}  // namespace FuseRelay
