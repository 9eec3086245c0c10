#pragma once

#include <memory>
#include <string>

#include "Engine/Render/RenderBackend.h"

namespace Engine {

// Backends on SDL's 2-D renderer (SDL_RenderGeometry). Both keep one uploaded copy per texture
// and re-upload when its content version changes.

// Draws into an image in memory with SDL's software rasteriser; needs no video driver.
std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height);

// Draws into an existing SDL_Window (passed opaquely so this header stays free of SDL types):
// accelerated when a driver offers it, software otherwise. Null, with a log line, if neither
// works. The window must outlive the backend.
std::unique_ptr<RenderBackend> CreateWindowBackend(void* sdlWindow);

// The SDL renderer name a backend uses ("software", "opengl", ...), empty for other backends.
std::string GetBackendDriverName(const RenderBackend& backend);

}  // namespace Engine
