/*
 * Lays the sprites of several atlases out in a grid and paints them into one new texture. Compose
 * goes over the atlases twice: first to add up the height the texture needs, then to draw, so both
 * passes must advance by the same header and row sizes. For each sprite it paints a checkerboard
 * tile, has Blit scale and blend the sprite over it, and writes the shortened name below. Layout
 * coordinates count y from the top, and Put turns them into the texture's bottom-up rows.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "PixelFont.h"

namespace ContactSheet {

namespace {

// Sizes in sheet pixels. The parts must fit: a title is drawn 6 down at scale 2, so its 7-pixel
// glyphs end at 20 of the header's 32; a name starts 4 below its tile and ends at 11 of the
// label's 14.
constexpr int kMargin = 16;
constexpr int kGap = 8;
constexpr int kHeaderHeight = 32;
constexpr int kLabelHeight = 14;
constexpr Engine::Color32 kSheet{42, 32, 56, 255};
constexpr Engine::Color32 kCheckA{91, 97, 222, 255};  // the game's background colour
constexpr Engine::Color32 kCheckB{104, 110, 230, 255};
constexpr Engine::Color32 kHeaderText{255, 214, 80, 255};
constexpr Engine::Color32 kLabelText{225, 220, 240, 255};

// Sets a pixel with y counted from the top, as the layout is written.
void Put(Engine::Texture& sheet, int x, int y, Engine::Color32 c) { sheet.SetPixel(x, sheet.GetHeight() - 1 - y, c); }

// The sprite's rectangle, area-averaged down (or repeated up) into a w x h block at (x, y) and
// blended over what is there.
void Blit(Engine::Texture& sheet, const Engine::Sprite& sprite, int x, int y, int w, int h) {
    const Engine::Texture& source = *sprite.GetTexture();
    const Engine::Rect rect = sprite.GetRect();
    // Source pixels per sheet pixel. A 320-wide sprite drawn 160 wide has a step of 2 and takes 2
    // samples across; an 80-wide one has a step of 0.5 and takes 1, which repeats source pixels.
    const float stepX = rect.width / static_cast<float>(w);
    const float stepY = rect.height / static_cast<float>(h);
    const int samplesX = std::max(1, static_cast<int>(std::ceil(stepX)));
    const int samplesY = std::max(1, static_cast<int>(std::ceil(stepY)));
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // Premultiplied sums, so transparent pixels do not darken the edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samplesY; ++sy) {
                for (int sx = 0; sx < samplesX; ++sx) {
                    // Samples sit at the centres of equal parts of the sheet pixel. With a step of
                    // 2 and 2 samples, i = 3 gives u = 6.5 and 7.5, so source columns 6 and 7 are
                    // averaged.
                    const float u = (static_cast<float>(i) + (sx + 0.5f) / samplesX) * stepX;
                    const float v = (static_cast<float>(j) + (sy + 0.5f) / samplesY) * stepY;
                    // The min keeps a u that rounds up to the full width from reading a
                    // neighbouring sprite's column.
                    const int px = static_cast<int>(rect.x) + std::min(static_cast<int>(u), static_cast<int>(rect.width) - 1);
                    // v runs down from the top of the rectangle; texture rows count from its bottom.
                    const int py = static_cast<int>(rect.y + rect.height) - 1 - std::min(static_cast<int>(v), static_cast<int>(rect.height) - 1);
                    const Engine::Color32 c = source.GetPixel(px, py);
                    const float ca = c.a / 255.0f;
                    r += c.r * ca;
                    g += c.g * ca;
                    b += c.b * ca;
                    a += ca;
                }
            }
            const float n = static_cast<float>(samplesX * samplesY);
            a /= n;
            // Nothing to blend, so the checkerboard stays as it is.
            if (a <= 0.0f) continue;
            const int dx = x + i;
            const int dy = y + j;
            const Engine::Color32 under = sheet.GetPixel(dx, sheet.GetHeight() - 1 - dy);
            // Source-over blending with a premultiplied colour. If 2 of 4 samples are opaque with
            // red 200, premul is 400 and a is 0.5; over a red of 100 that gives 400 / 4 + 100 *
            // 0.5 = 150.
            auto mix = [&](float premul, std::uint8_t back) {
                return static_cast<std::uint8_t>(std::clamp(premul / n + back * (1.0f - a), 0.0f, 255.0f));
            };
            Put(sheet, dx, dy, {mix(r, under.r), mix(g, under.g), mix(b, under.b), 255});
        }
    }
}

// Squares of 16 pixels counted from the tile's own corner, so every tile starts with the same
// colour.
void Checker(Engine::Texture& sheet, int x, int y, int size) {
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) Put(sheet, x + i, y + j, ((i / 16 + j / 16) % 2) ? kCheckB : kCheckA);
}

// The last character needs no gap after it, hence width + 1: 160 pixels hold 161 / 6 = 26
// characters. A longer name keeps its first 25 and ends in a dot.
std::string Fit(std::string_view text, int width) {
    const int chars = std::max(1, (width + 1) / PixelFont::Advance);
    if (static_cast<int>(text.size()) <= chars) return std::string(text);
    return std::string(text.substr(0, static_cast<std::size_t>(chars - 1))) + ".";
}

}  // namespace

std::vector<std::string> FindAtlasPaths(const std::filesystem::path& assetsDir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing art folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "art", ec))
        if (entry.path().extension() == ".spriteatlas") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting gives the same sheet on each run.
    std::sort(names.begin(), names.end());
    for (auto& name : names) name = "art/" + name;
    return names;
}

std::shared_ptr<Engine::Texture> Compose(const std::vector<std::shared_ptr<Engine::SpriteAtlas>>& atlases,
                                         const Options& options) {
    // Callers may fill Options with anything; zero columns would divide by zero below.
    const int tile = std::max(16, options.tile);
    const int columns = std::max(1, options.columns);
    const int label = options.labels ? kLabelHeight : 0;
    const int header = options.labels ? kHeaderHeight : kGap;
    const int cellW = tile + kGap;
    const int cellH = tile + label + kGap;

    int height = kMargin;
    for (const auto& atlas : atlases) {
        if (!atlas) continue;
        // Rounds up: 23 sprites in 10 columns take 3 rows.
        const int rows = (atlas->GetSpriteCount() + columns - 1) / columns;
        height += header + rows * cellH;
    }
    height += kMargin;
    // The last column has no gap after it. The defaults give 32 + 10 * 168 - 8 = 1704.
    const int width = 2 * kMargin + columns * cellW - kGap;

    auto sheet = std::make_shared<Engine::Texture>(width, height);
    sheet->Fill(kSheet);
    int y = kMargin;
    for (const auto& atlas : atlases) {
        if (!atlas) continue;
        if (options.labels) {
            const std::string title = atlas->GetName() + " (" + std::to_string(atlas->GetSpriteCount()) + ")";
            PixelFont::Draw(*sheet, kMargin, y + 6, title, kHeaderText, 2);
        }
        y += header;
        const auto& sprites = atlas->GetSprites();
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            const int x = kMargin + static_cast<int>(k % static_cast<std::size_t>(columns)) * cellW;
            const int top = y + static_cast<int>(k / static_cast<std::size_t>(columns)) * cellH;
            Checker(*sheet, x, top, tile);
            const Engine::Sprite& sprite = *sprites[k];
            const Engine::Rect rect = sprite.GetRect();
            // An empty rectangle would divide by zero in the scale; its tile shows the bare
            // checkerboard.
            if (rect.width >= 1.0f && rect.height >= 1.0f) {
                // The tighter side decides, capped at 2. In a 160 tile, 320 x 80 scales by 0.5 to
                // 160 x 40, and 40 x 40 by 2 to 80 x 80.
                const float scale = std::min({tile / rect.width, tile / rect.height, 2.0f});
                const int w = std::max(1, static_cast<int>(std::lround(rect.width * scale)));
                const int h = std::max(1, static_cast<int>(std::lround(rect.height * scale)));
                Blit(*sheet, sprite, x + (tile - w) / 2, top + (tile - h) / 2, w, h);
            }
            if (options.labels) PixelFont::Draw(*sheet, x, top + tile + 4, Fit(sprite.GetName(), tile), kLabelText);
        }
        y += static_cast<int>((sprites.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns)) * cellH;
    }
    return sheet;
}

}  // namespace ContactSheet
