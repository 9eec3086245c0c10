#pragma once

#include <vector>

#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// One axis-aligned piece of a drawn sprite in the renderer's local space (world units), with
// its texture coordinates normalised over the whole texture (v = 0 at the bottom row).
struct SpriteQuad {
    Vector2 min;
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
};

// The pieces that draw `sprite`: one quad (Simple, at the sprite's own size), nine (Sliced to
// `size`, borders kept at their size and shrunk in proportion when `size` is smaller than
// them), or borders plus the centre repeated from the bottom-left, the last tiles cut (Tiled).
// The sprite's pivot sits at the local origin; flips mirror about it.
void BuildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
                      std::vector<SpriteQuad>& out);

// Splits the quad [min, max] whose texture coordinates run [uvMin, uvMax] (any values) into
// pieces whose coordinates lie inside [0, 1], as a repeating texture would sample them.
void SplitRepeatingQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, std::vector<SpriteQuad>& out);

}  // namespace Engine
