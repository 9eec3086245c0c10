#pragma once

#include <memory>

#include "Engine/Render/RenderBackend.h"

namespace Engine {

// Draws into an image in memory on the CPU; needs no video driver (headless runs, screenshots,
// golden-image tests). Nearest-texel sampling, vertex colours multiplied in, straight alpha
// blending like the window's renderer. Axis-aligned quads (unrotated sprites, tiles, the
// background) take a fast path; other quads with one linear mapping (rotated sprites) are drawn
// as one convex polygon, other triangles alone, both row by row with pixel centres and a
// top-left fill rule, so shapes sharing an edge neither overlap nor leave gaps. Opaque textures
// in opaque colours are copied; everything else is blended a row at a time (PixelSpans).
std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height);

}  // namespace Engine
