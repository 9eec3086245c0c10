#pragma once

#include "Engine/Platform/ProductIdentity.h"

namespace FuseRelay {

// Fuse Relay's identity as the engine takes it: its app id, the folder its data lives in under
// the user's data and cache folders, its window's title, and the prefix of its settings in the
// environment (FUSERELAY_DATA_DIR, FUSERELAY_FONT, ...). The programs that run the engine as the
// game (fuserelay, its tools and its test programs) all pass this one.
Engine::ProductIdentity Product();

}  // namespace FuseRelay
