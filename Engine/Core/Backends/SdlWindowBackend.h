#pragma once

#include <memory>

#include "Engine/Core/PlatformBackend.h"

namespace Engine {

// The desktop window on SDL2 (video subsystem only). Until a render layer draws, each frame
// shows the clear colour on the window surface.
std::unique_ptr<PlatformBackend> CreateSdlWindowBackend();

}  // namespace Engine
