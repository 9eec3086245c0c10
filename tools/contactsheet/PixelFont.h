#pragma once

#include <string_view>

#include "Engine/Math/Color.h"

namespace Engine {
class Texture;
}

namespace ContactSheet {

// A 5 x 7 pixel font for labels, so the sheet needs no font file. Letters are drawn upper-case;
// characters it has no glyph for are drawn as a box.
class PixelFont {
public:
    static constexpr int GlyphWidth = 5;
    static constexpr int GlyphHeight = 7;
    static constexpr int Advance = GlyphWidth + 1;

    // Draws text with its top-left corner at (x, y), y measured from the top of the texture,
    // each font pixel scale x scale texture pixels. Pixels outside the texture are skipped.
    static void Draw(Engine::Texture& target, int x, int y, std::string_view text, Engine::Color32 color,
                     int scale = 1);
    static int Width(std::string_view text, int scale = 1) {
        return text.empty() ? 0 : static_cast<int>(text.size()) * Advance * scale - scale;
    }
};

}  // namespace ContactSheet
