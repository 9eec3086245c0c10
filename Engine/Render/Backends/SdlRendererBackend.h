#pragma once

#include <memory>

#include "Engine/Render/RenderBackend.h"

namespace Engine {

// Draws into an existing SDL_Window (passed opaquely so this header stays free of SDL types)
// with SDL's 2-D renderer (SDL_RenderGeometry): accelerated when a driver offers it, SDL's
// software renderer otherwise. Null, with a log line, if neither works. One uploaded copy per
// texture, re-uploaded when its content version changes. A frame's draws are issued when it is
// presented (or its pixels read): one asking for just what is on screen is not drawn again,
// only paced like a present, unless the window may have lost its picture. The window must
// outlive the backend.
std::unique_ptr<RenderBackend> CreateSdlRendererBackend(void* sdlWindow);

}  // namespace Engine
