#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/VertexHelper.h"

namespace Engine {

class Font;
class Sprite;
class Texture;

// A piece of a label: text (may hold '\n'), or an inline sprite one line-ascent high.
struct TextSegment {
    std::string text;
    std::shared_ptr<Sprite> sprite;  // set: a sprite segment
};

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 32.0f;     // canvas units
    float renderScale = 1.0f;   // screen pixels per canvas unit: glyphs are drawn at that size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at spaces to fit the width
    float lineSpacing = 1.0f;
    Color32 color{255, 255, 255, 255};
};

// The text of a label rasterised into one texture (a row per run of text on a line), kept so
// that a rebuild that draws the same runs at the same size (the label fading, moving or
// recoloured: glyphs are white, tinted by the vertex colour) reuses it instead of rasterising
// and uploading them again.
struct TextRaster {
    struct Row {
        int width = 0, height = 0, top = 0;
    };
    std::shared_ptr<Texture> texture;  // null when there is no text
    const Font* font = nullptr;
    int pixelSize = 0;
    std::vector<std::string> runs;
    std::vector<Row> rows;
};

// Lays out segments in a rectangle: lines broken at '\n' and (with wrap) at spaces, a word
// longer than the width kept whole on its own line; each line aligned on its own; the block
// aligned vertically. Text is rasterised into one texture (a row per run of text on a line),
// sprites are quads of their own texture. Text can overflow the rectangle; nothing is cut.
class TextLayout {
public:
    // Builds the mesh into vh; text sections use `raster.texture`, made again here unless it
    // holds the runs this layout draws. Returns false when the font is missing (nothing is
    // built, and the raster is emptied).
    static bool Build(const std::vector<TextSegment>& segments, const TextSettings& settings, Rect rect,
                      VertexHelper& vh, TextRaster& raster);
    // The unwrapped size of the text in canvas units.
    static Vector2 Measure(const std::vector<TextSegment>& segments, const TextSettings& settings);
};

}  // namespace Engine
