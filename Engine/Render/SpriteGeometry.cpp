/*
 * Cuts sprites into quads by treating x and y separately: each axis becomes a list of pieces
 * pairing a position range with a texture range, and Product combines the two lists into quads.
 * BuildSpriteQuads gets its pieces from borders and tiles, then applies the flips;
 * SplitRepeatingQuad gets them by cutting at whole texture coordinates. Both append to the
 * caller's list.
 */
#include "Engine/Render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Tiles per axis are capped so that a huge size or a tiny tile cannot stall a frame.
constexpr int kMaxPiecesPerAxis = 256;

struct Piece {
    float p0, p1;  // local position
    float u0, u1;  // texture coordinate
};

void AddPiece(std::vector<Piece>& out, float p0, float p1, float u0, float u1) {
    // Empty bands are dropped here, so a missing border adds no quads and a Simple sprite comes
    // out as one.
    if (p1 - p0 > 0.0f) out.push_back({p0, p1, u0, u1});
}

// The three bands of one axis: start border, centre (stretched or tiled), end border.
// `texels` are in pixels along the sprite rect; `texSize` normalises them.
void BuildAxis(float p0, float length, float rect0, float rectLength, float borderStart, float borderEnd,
               float ppu, float texSize, bool tiled, std::vector<Piece>& out) {
    float bs = borderStart / ppu;
    float be = borderEnd / ppu;
    // Borders of 1 unit each on a length of 1 give k = 0.5: both shrink to 0.5 and the centre
    // vanishes. Only positions shrink; the texture coordinates below still cover the full borders.
    if (bs + be > length && bs + be > 0.0f) {
        const float k = length / (bs + be);
        bs *= k;
        be *= k;
    }
    const float p3 = p0 + length;
    const float p1 = p0 + bs;
    const float p2 = p3 - be;
    const float u0 = rect0 / texSize;
    const float u1 = (rect0 + borderStart) / texSize;
    const float u2 = (rect0 + rectLength - borderEnd) / texSize;
    const float u3 = (rect0 + rectLength) / texSize;
    // Edges between bands are pulled in by half a texel, so sampling never picks up the
    // neighbouring band (seams between tiles otherwise show the border's colour).
    const float half = 0.5f / texSize;
    // Without a border on a side, the centre reaches the sprite's own edge and is not pulled in
    // there.
    const bool hasStart = borderStart > 0.0f;
    const bool hasEnd = borderEnd > 0.0f;
    const float c0 = hasStart ? u1 + half : u1;
    const float c1 = hasEnd ? u2 - half : u2;
    AddPiece(out, p0, p1, u0, u1 - half);
    // The centre's size in world units: 32 pixels with borders of 4 and 4 at 8 pixels per unit
    // make a tile of 3.
    const float tile = (rectLength - borderStart - borderEnd) / ppu;
    // A centre with no width, or one needing too many tiles, is stretched as a single piece
    // instead. The negated comparison also catches NaN.
    if (!tiled || !(tile > 0.0f) || (p2 - p1) / tile > kMaxPiecesPerAxis) {
        AddPiece(out, p1, p2, c0, c1);
    } else {
        const float tileC0 = u1 + half;
        const float tileC1 = u2 - half;
        // The small margin stops rounding error from adding a sliver of a tile at the end.
        for (float p = p1; p < p2 - 1e-6f; p += tile) {
            const float end = std::min(p + tile, p2);
            // A cut tile shows the matching share of the texture: a centre of 7.5 with tiles of 3
            // gives 3, 3 and 1.5, the last ending halfway through the tile's range.
            AddPiece(out, p, end, tileC0, tileC0 + (tileC1 - tileC0) * (end - p) / tile);
        }
    }
    AddPiece(out, p2, p3, u2 + half, u3);
}

void SplitAxis(float p0, float p1, float u0, float u1, std::vector<Piece>& out) {
    if (!(u1 > u0) || !std::isfinite(u0) || !std::isfinite(u1) || u1 - u0 > kMaxPiecesPerAxis) {
        // Degenerate or absurd ranges sample one texel column: draw the fractional start only.
        const float f = u0 - std::floor(u0);
        out.push_back({p0, p1, f, f});
        return;
    }
    // Coordinates 0.5 to 2.25 over positions 0 to 1.75 give three pieces: 0 to 0.5 showing 0.5 to
    // 1, 0.5 to 1.5 showing 0 to 1, and 1.5 to 1.75 showing 0 to 0.25.
    for (float k = std::floor(u0); k < u1; k += 1.0f) {
        const float a = std::max(u0, k);
        const float b = std::min(u1, k + 1.0f);
        if (b <= a) continue;
        AddPiece(out, p0 + (p1 - p0) * (a - u0) / (u1 - u0), p0 + (p1 - p0) * (b - u0) / (u1 - u0), a - k, b - k);
    }
}

void Product(const std::vector<Piece>& xs, const std::vector<Piece>& ys, std::vector<SpriteQuad>& out) {
    for (const Piece& y : ys)
        for (const Piece& x : xs) out.push_back({{x.p0, y.p0}, {x.p1, y.p1}, {x.u0, y.u0}, {x.u1, y.u1}});
}

}  // namespace

void BuildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
                      std::vector<SpriteQuad>& out) {
    // Quads already in the list belong to the caller, so the flips start after them.
    const std::size_t first = out.size();
    const Rect rect = sprite.GetRect();
    const float ppu = sprite.GetPixelsPerUnit();
    const float texW = static_cast<float>(sprite.GetTexture()->GetWidth());
    const float texH = static_cast<float>(sprite.GetTexture()->GetHeight());
    const Vector2 pivot = sprite.GetNormalizedPivot();
    const Vector4 border = mode == SpriteDrawMode::Simple ? Vector4() : sprite.GetBorder();
    const Vector2 extent = mode == SpriteDrawMode::Simple ? sprite.GetSize()
                                                          : Vector2(std::max(0.0f, size.x), std::max(0.0f, size.y));
    const bool tiled = mode == SpriteDrawMode::Tiled;

    std::vector<Piece> xs;
    std::vector<Piece> ys;
    // Starting at minus pivot times extent puts the pivot at 0: pivot 0.5 and extent 2 run from -1
    // to 1.
    BuildAxis(-pivot.x * extent.x, extent.x, rect.x, rect.width, border.x, border.z, ppu, texW, tiled, xs);
    BuildAxis(-pivot.y * extent.y, extent.y, rect.y, rect.height, border.y, border.w, ppu, texH, tiled, ys);
    Product(xs, ys, out);

    for (std::size_t i = first; i < out.size(); ++i) {
        SpriteQuad& q = out[i];
        if (flipX) {
            // Positions are negated and swapped so min stays below max; the texture coordinates
            // swap instead, which mirrors the picture. Positions 1 to 3 become -3 to -1.
            q = {{-q.max.x, q.min.y}, {-q.min.x, q.max.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMax.y}};
        }
        if (flipY) {
            q = {{q.min.x, -q.max.y}, {q.max.x, -q.min.y}, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}};
        }
    }
}

void SplitRepeatingQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, std::vector<SpriteQuad>& out) {
    std::vector<Piece> xs;
    std::vector<Piece> ys;
    SplitAxis(min.x, max.x, uvMin.x, uvMax.x, xs);
    SplitAxis(min.y, max.y, uvMin.y, uvMax.y, ys);
    Product(xs, ys, out);
}

}  // namespace Engine
