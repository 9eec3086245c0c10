/*
 * Turns text and sprite segments into positioned quads. Atoms splits the segments into measured
 * words, spaces, newlines and pictures, and BreakLines packs those into lines of pieces. Measure
 * stops there and sums up the size, while Build goes on to rasterise the text pieces and emit the
 * quads. Fonts work in whole pixels and everything else in canvas units, so Prepare must fill the
 * Context that links the two before any other step.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Font.h"

namespace Engine {

namespace {

// The smallest unit that line breaking handles. Only Word and Space carry text, only Picture
// carries a sprite, and a Newline has no width.
struct Atom {
    enum Kind { Word, Space, Newline, Picture } kind = Word;
    std::string text;
    std::shared_ptr<Sprite> sprite;
    float width = 0.0f;
};

// A run on a line: text drawn from the texture, or a sprite.
struct Piece {
    std::string text;
    std::shared_ptr<Sprite> sprite;
    // Measured from the line's left edge; alignment is added when the quads are made.
    float x = 0.0f;
    float width = 0.0f;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
};

struct Context {
    const TextSettings& s;
    int px;
    Font::Metrics m;
    float unit;  // canvas units per pixel
};

float SpriteWidth(const Context& c, const Sprite& sprite) {
    const Rect r = sprite.GetRect();
    const float h = static_cast<float>(c.m.ascent) * c.unit;
    return r.height > 0.0f ? h * r.width / r.height : 0.0f;
}

std::vector<Atom> Atoms(const Context& c, const std::vector<TextSegment>& segments) {
    std::vector<Atom> atoms;
    for (const TextSegment& seg : segments) {
        if (seg.sprite) {
            atoms.push_back({Atom::Picture, {}, seg.sprite, SpriteWidth(c, *seg.sprite)});
            continue;
        }
        std::size_t i = 0;
        const std::string& t = seg.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Newline, {}, nullptr, 0.0f});
                ++i;
            } else if (t[i] == ' ') {
                atoms.push_back({Atom::Space, " ", nullptr, 0.0f});
                ++i;
            } else if (t[i] == '\r') {
                // Dropped, so "\r\n" breaks a line once. Inside a word it leaves two Word atoms
                // side by side, which BreakLines keeps together.
                ++i;
            } else {
                const std::size_t end = t.find_first_of(" \n\r", i);
                const std::size_t stop = end == std::string::npos ? t.size() : end;
                atoms.push_back({Atom::Word, t.substr(i, stop - i), nullptr, 0.0f});
                i = stop;
            }
        }
    }
    // Spaces share one width, so it is measured once for the whole label.
    const float space = static_cast<float>(c.s.font->MeasureWidth(" ", c.px)) * c.unit;
    for (Atom& a : atoms) {
        if (a.kind == Atom::Word) a.width = static_cast<float>(c.s.font->MeasureWidth(a.text, c.px)) * c.unit;
        else if (a.kind == Atom::Space) a.width = space;
    }
    return atoms;
}

// Adds an atom at the line's right end. Text that follows text joins the same piece, so "a b"
// becomes a single run and a single texture row; a sprite ends the run, and text after it starts a
// new piece.
void Append(Line& line, const Atom& a) {
    if (a.kind == Atom::Picture) {
        line.pieces.push_back({{}, a.sprite, line.width, a.width});
    } else if (!line.pieces.empty() && !line.pieces.back().sprite) {
        line.pieces.back().text += a.text;
        line.pieces.back().width += a.width;
    } else {
        line.pieces.push_back({a.text, nullptr, line.width, a.width});
    }
    line.width += a.width;
}

std::vector<Line> BreakLines(const Context& c, const std::vector<Atom>& atoms, float maxWidth, bool wrap) {
    std::vector<Line> lines(1);
    std::size_t i = 0;
    // Spaces are held back until the next word shows whether the line goes on; the pointers stay
    // valid because atoms is not changed here.
    std::vector<const Atom*> spaces;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Newline) {
            lines.emplace_back();
            spaces.clear();
            ++i;
            continue;
        }
        if (a.kind == Atom::Space) {
            spaces.push_back(&a);
            ++i;
            continue;
        }
        // A word: the atoms up to the next space or newline (text glued to sprites).
        std::size_t j = i;
        float w = 0.0f;
        while (j < atoms.size() && (atoms[j].kind == Atom::Word || atoms[j].kind == Atom::Picture)) w += atoms[j++].width;
        float spaceWidth = 0.0f;
        for (const Atom* s : spaces) spaceWidth += s->width;
        Line& line = lines.back();
        // The 0.01 absorbs rounding, so a line that fills the width exactly is not broken.
        const bool fits = line.width + spaceWidth + w <= maxWidth + 0.01f;
        // With a width of 30, "aa" and "bb" 20 each and a space of 5, 20 + 5 + 20 = 45 does not
        // fit and "bb" moves down. An empty line takes the word however wide it is, since another
        // break would only leave a blank line.
        if (wrap && !fits && !line.pieces.empty()) {
            lines.emplace_back();  // the spaces at the break are dropped
        } else {
            for (const Atom* s : spaces) Append(line, *s);
        }
        spaces.clear();
        for (; i < j; ++i) Append(lines.back(), atoms[i]);
    }
    // Spaces before a '\n' or the end still count on their line (a trailing space is text).
    for (const Atom* s : spaces) Append(lines.back(), *s);
    (void)c;
    return lines;
}

bool Prepare(const TextSettings& s, Context& c) {
    if (!s.font) return false;
    // Font size 32 at render scale 1.5 gives 48 pixels, and each pixel is then 1 / 1.5 = 0.667
    // canvas units. The floor of 1 keeps tiny text from asking the font for size 0.
    c.px = std::max(1, static_cast<int>(std::lround(s.fontSize * s.renderScale)));
    c.unit = s.renderScale > 0.0f ? 1.0f / s.renderScale : 1.0f;
    return s.font->GetMetrics(c.px, c.m);
}

}  // namespace

Vector2 TextLayout::Measure(const std::vector<TextSegment>& segments, const TextSettings& settings) {
    Context c{settings, 0, {}, 1.0f};
    if (!Prepare(settings, c)) return {};
    // With wrap off the width of 0 has no effect: only '\n' starts a new line.
    const std::vector<Line> lines = BreakLines(c, Atoms(c, segments), 0.0f, false);
    float w = 0.0f;
    for (const Line& l : lines) w = std::max(w, l.width);
    const float lineHeight = static_cast<float>(c.m.lineSkip) * c.unit * settings.lineSpacing;
    return {w, lineHeight * static_cast<float>(lines.size())};
}

bool TextLayout::Build(const std::vector<TextSegment>& segments, const TextSettings& settings, Rect rect,
                       VertexHelper& vh, TextRaster& raster) {
    Context c{settings, 0, {}, 1.0f};
    if (!Prepare(settings, c)) {
        raster = {};
        return false;
    }
    const std::vector<Line> lines = BreakLines(c, Atoms(c, segments), rect.width, settings.wrap);

    // Rasterise every text piece; rows stacked top down with a pixel of air between them.
    std::vector<std::string> runs;
    for (const Line& line : lines)
        for (const Piece& p : line.pieces)
            if (!p.sprite) runs.push_back(p.text);
    // The runs are compared in layout order, because rows are matched to pieces by position alone.
    // Moving a line break usually changes the runs and so rasterises again, while a change of
    // colour or alignment does not.
    if (raster.font != settings.font || raster.pixelSize != c.px || raster.runs != runs) {
        raster = {};
        raster.font = settings.font;
        raster.pixelSize = c.px;
        std::vector<std::vector<Color32>> pixels;
        int atlasW = 1, atlasH = 0;
        for (const std::string& run : runs) {
            TextRaster::Row r;
            pixels.emplace_back();
            settings.font->Render(run, c.px, pixels.back(), r.width, r.height);
            r.top = atlasH;
            atlasW = std::max(atlasW, r.width);
            // Two runs 20 pixels high get tops 0 and 21 and make atlasH 42.
            atlasH += r.height + 1;
            raster.rows.push_back(r);
        }
        if (atlasH > 0) {
            raster.texture = std::make_shared<Texture>(atlasW, atlasH);
            for (std::size_t k = 0; k < raster.rows.size(); ++k) {
                const TextRaster::Row& r = raster.rows[k];
                for (int y = 0; y < r.height; ++y)
                    for (int x = 0; x < r.width; ++x)
                        raster.texture->SetPixel(x, atlasH - 1 - (r.top + y),
                                                 pixels[k][static_cast<std::size_t>(y * r.width + x)]);
            }
        }
        raster.runs = std::move(runs);
    }
    const std::shared_ptr<Texture>& texture = raster.texture;
    const int atlasW = texture ? texture->GetWidth() : 1, atlasH = texture ? texture->GetHeight() : 0;

    const float lineHeight = static_cast<float>(c.m.lineSkip) * c.unit * settings.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor counting left to right, then top to bottom. Value 5 gives 5 % 3 = 2, so
    // ax is 1 (right), and 5 / 3 = 1, so ay is 0.5 (middle).
    const int a = static_cast<int>(settings.alignment);
    const float ax = static_cast<float>(a % 3) * 0.5f;
    const float ay = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 1 lower
    // In a rectangle 100 high, a block of 40 centred vertically starts 60 * 0.5 = 30 below the top
    // edge. A block taller than the rectangle makes the difference negative and starts above it.
    float top = rect.GetYMax() - (rect.height - total) * ay;
    const float ascent = static_cast<float>(c.m.ascent) * c.unit;

    if (texture) vh.BeginSection(texture.get());
    std::size_t row = 0;
    // Text first (one section), then sprites (a section each): fewer texture switches.
    for (const Line& line : lines) {
        const float left = rect.x + (rect.width - line.width) * ax;
        for (const Piece& p : line.pieces) {
            if (p.sprite) continue;
            // Must visit lines and pieces in the same order as the loop that filled runs, skipping
            // sprites alike, or text would take another run's pixels.
            const TextRaster::Row& r = raster.rows[row++];
            const float h = static_cast<float>(r.height) * c.unit;
            const float w = static_cast<float>(r.width) * c.unit;
            // Rows count from the top but v counts from the bottom. With atlasH 42, the row at top
            // 21 and 20 high spans v from 1 - 41/42 = 0.024 to 1 - 21/42 = 0.5.
            const float v0 = 1.0f - static_cast<float>(r.top + r.height) / static_cast<float>(atlasH);
            const float v1 = 1.0f - static_cast<float>(r.top) / static_cast<float>(atlasH);
            vh.AddQuad({left + p.x, top - h}, {left + p.x + w, top}, {0.0f, v0},
                       {static_cast<float>(r.width) / static_cast<float>(atlasW), v1}, settings.color);
        }
        top -= lineHeight;
    }
    // The text pass moved top down past the last line, so the sprite pass starts again from the
    // same height.
    top = rect.GetYMax() - (rect.height - total) * ay;
    const Color32 spriteColour{255, 255, 255, settings.color.a};
    for (const Line& line : lines) {
        const float left = rect.x + (rect.width - line.width) * ax;
        const float baseline = top - ascent;
        for (const Piece& p : line.pieces) {
            if (!p.sprite) continue;
            const Sprite& s = *p.sprite;
            const Texture& t = *s.GetTexture();
            const Rect sr = s.GetRect();
            const float tw = static_cast<float>(t.GetWidth()), th = static_cast<float>(t.GetHeight());
            vh.BeginSection(&t);
            vh.AddQuad({left + p.x, baseline}, {left + p.x + p.width, baseline + ascent}, {sr.x / tw, sr.y / th},
                       {sr.GetXMax() / tw, sr.GetYMax() / th}, spriteColour);
        }
        top -= lineHeight;
    }
    return true;
}

}  // namespace Engine
