// Render backend in memory: the CPU rasteriser of headless runs, screenshots and golden images
// (SoftwareBackend.h), with its row operations in PixelSpans. Limits: nearest-texel sampling,
// straight alpha. Depends on nothing.
#include "Engine/Render/Backends/SoftwareBackend.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Engine/Render/Backends/PixelSpans.h"

namespace Engine {

namespace {

inline std::uint32_t Pack(Color32 c) { return std::bit_cast<std::uint32_t>(c); }

constexpr Color32 kWhite{255, 255, 255, 255};

// How far a quad's fourth corner may stray from the plane of the other three (texels, colour
// levels) for the quad to be drawn as one polygon: rounding in the corners' positions, no more.
constexpr float kTexelSlack = 1.0f / 256.0f;
constexpr float kColorSlack = 0.25f;

// Pixels per block of texel indices computed together on a polygon's row.
constexpr int kBlock = 8;

// Where a draw's texels come from, indexed top-down: RGBA as it is held, or a palette image's
// indices through its colours. Row(offset) is the same source from that texel on.
struct RgbaTexels {
    const std::uint32_t* texels;
    std::uint32_t operator[](std::size_t i) const { return texels[i]; }
    RgbaTexels Row(std::size_t offset) const { return {texels + offset}; }
};
struct PaletteTexels {
    const std::uint8_t* indices;
    const std::uint32_t* palette;
    std::uint32_t operator[](std::size_t i) const { return palette[indices[i]]; }
    PaletteTexels Row(std::size_t offset) const { return {indices + offset, palette}; }
};

// Runs draw with the texture's texels in the form it holds them.
template <class Draw>
void WithTexels(const Texture& texture, Draw&& draw) {
    if (const Texture::Indexed indexed = texture.GetIndexed(); indexed.indices)
        draw(PaletteTexels{indexed.indices, reinterpret_cast<const std::uint32_t*>(indexed.palette)});
    else
        draw(RgbaTexels{reinterpret_cast<const std::uint32_t*>(texture.TopDownData())});
}

// The pixels whose centres lie in [from, to): [first, last).
inline void PixelSpan(float from, float to, int& first, int& last) {
    first = static_cast<int>(std::ceil(from - 0.5f));
    last = static_cast<int>(std::ceil(to - 0.5f));
}

class SoftwareBackend final : public RenderBackend {
public:
    SoftwareBackend(int width, int height)
        : m_Width(std::max(1, width)), m_Height(std::max(1, height)), m_Pixels(static_cast<std::size_t>(m_Width) * m_Height) {}

    std::string GetName() const override { return "software"; }
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }

    void Clear(Color32 color, const PixelRect* area) override {
        const PixelRect r = area ? PixelRect::Intersect(*area, Full()) : Full();
        for (int y = r.y; y < r.y + r.height; ++y) std::fill_n(PackedRow(y) + r.x, r.width, Pack(color));
    }

    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       const PixelRect* clip) override {
        m_Clip = clip ? PixelRect::Intersect(*clip, Full()) : Full();
        if (m_Clip.IsEmpty()) return;
        const int count = static_cast<int>(vertices.size());
        const std::size_t triangles = indices.size() / 3;
        for (std::size_t t = 0; t < triangles; ++t) {
            const int* i = &indices[t * 3];
            if (std::any_of(i, i + 3, [&](int k) { return k < 0 || k >= count; })) continue;
            if (t + 1 < triangles) {
                const int* j = i + 3;
                if (std::all_of(j, j + 3, [&](int k) { return k >= 0 && k < count; }) &&
                    DrawIfQuad(texture, vertices, i, j)) {
                    ++t;
                    continue;
                }
            }
            const RenderVertex* corners[3];
            for (int k = 0; k < 3; ++k) corners[k] = &vertices[static_cast<std::size_t>(i[k])];
            DrawConvex(texture, corners, 3);
        }
    }

    void Present() override {}

    std::shared_ptr<Texture> ReadPixels() override {
        auto image = std::make_shared<Texture>(m_Width, m_Height);
        std::vector<Color32> bottomUp(m_Pixels.size());
        for (int row = 0; row < m_Height; ++row)
            std::copy_n(Row(m_Height - 1 - row), m_Width, &bottomUp[static_cast<std::size_t>(row) * m_Width]);
        image->SetPixels32(bottomUp);
        return image;
    }

private:
    PixelRect Full() const { return {0, 0, m_Width, m_Height}; }
    Color32* Row(int y) { return &m_Pixels[static_cast<std::size_t>(y) * m_Width]; }
    std::uint32_t* PackedRow(int y) { return reinterpret_cast<std::uint32_t*>(Row(y)); }

    void DrawRectangle(const Texture* texture, float x0, float x1, float y0, float y1, float u0, float u1, float v0,
                       float v1, Color32 color) {
        if (x1 < x0) std::swap(x0, x1), std::swap(u0, u1);
        if (y1 < y0) std::swap(y0, y1), std::swap(v0, v1);
        int px0, px1, py0, py1;
        PixelSpan(x0, x1, px0, px1);
        PixelSpan(y0, y1, py0, py1);
        px0 = std::max(px0, m_Clip.x);
        px1 = std::min(px1, m_Clip.x + m_Clip.width);
        py0 = std::max(py0, m_Clip.y);
        py1 = std::min(py1, m_Clip.y + m_Clip.height);
        if (px0 >= px1 || py0 >= py1) return;
        if (!texture) {
            for (int y = py0; y < py1; ++y) PixelSpans::FillRow(PackedRow(y) + px0, Pack(color), px1 - px0);
            return;
        }
        if (color.a == 0) return;  // every texel modulated to alpha 0
        const bool tint = !(color == kWhite);
        // Opaque texels in an opaque colour hide what is under them: copied, not blended.
        const bool cover = color.a == 255 && texture->IsOpaque();
        const int tw = texture->GetWidth();
        const int th = texture->GetHeight();
        const int n = px1 - px0;
        m_Columns.resize(static_cast<std::size_t>(n));
        const float du = (u1 - u0) / (x1 - x0);
        for (int x = px0; x < px1; ++x) {
            const float u = u0 + (static_cast<float>(x) + 0.5f - x0) * du;
            m_Columns[static_cast<std::size_t>(x - px0)] = std::clamp(static_cast<int>(std::floor(u * tw)), 0, tw - 1);
        }
        const int* col = m_Columns.data();
        // One texel per pixel, left to right (an image at its own size): rows are read in place.
        const bool direct = !tint && std::adjacent_find(col, col + n, [](int a, int b) { return b != a + 1; }) == col + n;
        m_Row.resize(static_cast<std::size_t>(n));
        std::uint32_t* row = m_Row.data();
        const float dv = (v1 - v0) / (y1 - y0);
        WithTexels(*texture, [&](auto texels) {
            for (int y = py0; y < py1; ++y) {
                const float v = v0 + (static_cast<float>(y) + 0.5f - y0) * dv;
                const auto src = texels.Row(
                    static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(v * th)), 0, th - 1)) * tw);
                std::uint32_t* d = PackedRow(y) + px0;
                if constexpr (std::is_same_v<decltype(src), const RgbaTexels>) {
                    if (direct) {
                        if (cover) std::copy_n(src.texels + col[0], n, d);
                        else PixelSpans::BlendRow(d, src.texels + col[0], n);
                        continue;
                    }
                }
                if (cover && !tint) {
                    for (int k = 0; k < n; ++k) d[k] = src[static_cast<std::size_t>(col[k])];
                    continue;
                }
                for (int k = 0; k < n; ++k) row[k] = src[static_cast<std::size_t>(col[k])];
                if (tint) PixelSpans::TintRow(row, Pack(color), n);
                if (cover) std::copy_n(row, n, d);
                else PixelSpans::BlendRow(d, row, n);
            }
        });
    }

    // An attribute of a convex polygon (a texel coordinate, a colour channel plus a half for
    // rounding) as a linear function of the pixel position, found from three of its corners.
    struct Plane {
        float at, dx, dy;  // value at the origin corner, steps per pixel right and down
        float At(float x, float y) const { return at + dx * x + dy * y; }
    };
    struct Interpolation {
        float ox, oy;  // origin corner
        float e1x, e1y, e2x, e2y;
        float area;    // twice the signed area of the three corners; > 0 when clockwise on screen
        Interpolation(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c)
            : ox(a.x), oy(a.y), e1x(b.x - a.x), e1y(b.y - a.y), e2x(c.x - a.x), e2y(c.y - a.y),
              area(e1x * e2y - e2x * e1y) {}
        Plane Of(float va, float vb, float vc) const {
            const float d1 = vb - va, d2 = vc - va;
            return {va, (d1 * e2y - d2 * e1y) / area, (d2 * e1x - d1 * e2x) / area};
        }
    };

    // Two triangles sharing one edge: their four corners in order around the outline.
    static bool QuadOutline(const int* a, const int* b, int* q) {
        auto in = [](const int* t, int k) { return t[0] == k || t[1] == k || t[2] == k; };
        if (a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] || b[1] == b[2] || b[0] == b[2]) return false;
        int fourth = -1;
        for (int k = 0; k < 3; ++k) {
            if (in(a, b[k])) continue;
            if (fourth >= 0) return false;
            fourth = b[k];
        }
        if (fourth < 0) return false;
        for (int k = 0; k < 3; ++k) {
            if (in(b, a[k])) continue;
            // a[k] is the corner off the shared edge a[k + 1] -> a[k + 2]: the fourth goes between.
            q[0] = a[k], q[1] = a[(k + 1) % 3], q[2] = fourth, q[3] = a[(k + 2) % 3];
            return true;
        }
        return false;
    }

    // Two triangles making one quad: an axis-aligned one with one colour and texture coordinates
    // that follow the axes is drawn as a scaled copy (sprites, tiles, the background); a convex
    // one over which texture coordinates and colours are one linear function (a rotated sprite)
    // as one polygon.
    bool DrawIfQuad(const Texture* texture, std::span<const RenderVertex> v, const int* a, const int* b) {
        int q[4];
        if (!QuadOutline(a, b, q)) return false;
        const RenderVertex* c[4];
        for (int k = 0; k < 4; ++k) c[k] = &v[static_cast<std::size_t>(q[k])];
        const bool flat = std::all_of(c + 1, c + 4, [&](const RenderVertex* p) { return p->color == c[0]->color; });
        // Sides alternately vertical and horizontal, starting with either.
        for (int first = 0; first < 2 && flat; ++first) {
            bool axes = true;
            for (int k = 0; k < 4; ++k) {
                const RenderVertex& p = *c[k];
                const RenderVertex& n = *c[(k + 1) % 4];
                axes = axes && ((k + first) % 2 == 0 ? p.x == n.x && p.u == n.u : p.y == n.y && p.v == n.v);
            }
            if (axes && c[0]->x != c[2]->x && c[0]->y != c[2]->y) {
                DrawRectangle(texture, c[0]->x, c[2]->x, c[0]->y, c[2]->y, c[0]->u, c[2]->u, c[0]->v, c[2]->v,
                              c[0]->color);
                return true;
            }
        }
        // Convex: every turn the same way.
        float turn[4];
        for (int k = 0; k < 4; ++k) {
            const RenderVertex &p = *c[k], &n = *c[(k + 1) % 4], &m = *c[(k + 2) % 4];
            turn[k] = (n.x - p.x) * (m.y - n.y) - (n.y - p.y) * (m.x - n.x);
        }
        if (!(std::all_of(turn, turn + 4, [](float t) { return t > 0.0f; }) ||
              std::all_of(turn, turn + 4, [](float t) { return t < 0.0f; })))
            return false;
        // The fourth corner's attributes must be where the other three's plane puts them, to well
        // within a texel and a colour step, or the two triangles would not look like one polygon.
        const Interpolation in(*c[0], *c[1], *c[2]);
        const float x = c[3]->x - in.ox, y = c[3]->y - in.oy;
        auto fits = [&](float va, float vb, float vc, float vd, float slack) {
            return std::abs(in.Of(va, vb, vc).At(x, y) - vd) <= slack;
        };
        if (texture) {
            const float tw = static_cast<float>(texture->GetWidth()), th = static_cast<float>(texture->GetHeight());
            if (!fits(c[0]->u * tw, c[1]->u * tw, c[2]->u * tw, c[3]->u * tw, kTexelSlack) ||
                !fits(c[0]->v * th, c[1]->v * th, c[2]->v * th, c[3]->v * th, kTexelSlack))
                return false;
        }
        if (!flat)
            for (auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a})
                if (!fits(c[0]->color.*channel, c[1]->color.*channel, c[2]->color.*channel, c[3]->color.*channel,
                          kColorSlack))
                    return false;
        DrawConvex(texture, c, 4);
        return true;
    }

    // A convex polygon (corners in order, either way round) row by row: each row's run is where
    // the edges cross the row, clipped once, and the attributes step along it pixel by pixel.
    // A pixel centre exactly on an edge belongs to the polygon on the edge's left or top side only,
    // and an edge's crossings are computed alike from both sides, so polygons sharing an edge
    // neither overlap nor leave gaps.
    void DrawConvex(const Texture* texture, const RenderVertex* const* p, int n) {
        for (int k = 0; k < n; ++k)
            if (!std::isfinite(p[k]->x) || !std::isfinite(p[k]->y)) return;
        const Interpolation in(*p[0], *p[1], *p[2]);
        if (!(std::abs(in.area) > 1e-6f)) return;
        struct Edge {
            float x, y, dxdy;  // from the upper end, so both polygons sharing it agree
            bool left;
        };
        Edge edges[4];
        int count = 0;
        float top = p[0]->y, bottom = p[0]->y;
        for (int k = 0; k < n; ++k) {
            const RenderVertex* a = p[k];
            const RenderVertex* b = p[(k + 1) % n];
            top = std::min(top, a->y);
            bottom = std::max(bottom, a->y);
            if (a->y == b->y) continue;  // the row range holds it
            // Clockwise on screen (y down), edges going up are on the left.
            const bool left = (b->y < a->y) == (in.area > 0.0f);
            if (b->y < a->y) std::swap(a, b);
            edges[count++] = {a->x, a->y, (b->x - a->x) / (b->y - a->y), left};
        }
        // Clamped first, so that far-off corners convert safely.
        const float clipY0 = static_cast<float>(m_Clip.y), clipY1 = static_cast<float>(m_Clip.y + m_Clip.height);
        int py0, py1;
        PixelSpan(std::clamp(top, clipY0, clipY1), std::clamp(bottom, clipY0, clipY1), py0, py1);
        const float clipX0 = static_cast<float>(m_Clip.x);
        const float clipX1 = static_cast<float>(m_Clip.x + m_Clip.width);

        const Color32 color = p[0]->color;
        const bool flat = std::all_of(p + 1, p + n, [&](const RenderVertex* q) { return q->color == color; });
        if (flat && color.a == 0) return;  // draws nothing
        const bool tinted = !(color == kWhite);
        const bool cover = flat && color.a == 255 && texture && texture->IsOpaque();
        const int tw = texture ? texture->GetWidth() : 1;
        const int th = texture ? texture->GetHeight() : 1;
        const float maxU = static_cast<float>(tw - 1);
        const float maxV = static_cast<float>(th - 1);
        auto plane = [&](auto attribute) { return in.Of(attribute(*p[0]), attribute(*p[1]), attribute(*p[2])); };
        const Plane u = plane([&](const RenderVertex& q) { return q.u * static_cast<float>(tw); });
        const Plane v = plane([&](const RenderVertex& q) { return q.v * static_cast<float>(th); });
        Plane shade[4];
        int channel = 0;
        for (auto c : {&Color32::r, &Color32::g, &Color32::b, &Color32::a})
            shade[channel++] = plane([&](const RenderVertex& q) { return q.color.*c + 0.5f; });
        // Clamped before the conversion: the texel of the clamped truncated coordinate. Written as
        // comparisons of values so that they compile to min/max instructions, not branches.
        auto texel = [tw, maxU, maxV](float tu, float tv) {
            tu = tu > 0.0f ? tu : 0.0f;
            tv = tv > 0.0f ? tv : 0.0f;
            tu = tu < maxU ? tu : maxU;
            tv = tv < maxV ? tv : maxV;
            return static_cast<int>(tv) * tw + static_cast<int>(tu);
        };
        auto rows = [&](auto texels, bool textured) {
            for (int y = py0; y < py1; ++y) {
                const float cy = static_cast<float>(y) + 0.5f;
                float lo = clipX0, hi = clipX1;
                for (int e = 0; e < count; ++e) {
                    const float x = edges[e].x + (cy - edges[e].y) * edges[e].dxdy;
                    // Written so that a NaN crossing (an edge too steep to compute) changes nothing.
                    if (edges[e].left) lo = std::max(lo, x);
                    else hi = std::min(hi, x);
                }
                int x0, x1;
                PixelSpan(std::min(lo, clipX1), std::max(hi, clipX0), x0, x1);
                if (x0 >= x1) continue;
                std::uint32_t* d = PackedRow(y);
                const float fx = static_cast<float>(x0) + 0.5f - in.ox;
                const float fy = cy - in.oy;
                float tu = u.At(fx, fy), tv = v.At(fx, fy);
                if (!flat) {
                    float c[4];
                    for (int k = 0; k < 4; ++k) c[k] = shade[k].At(fx, fy);
                    for (int x = x0; x < x1; ++x) {
                        auto level = [&](int k) { return static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 255.0f)); };
                        const std::uint32_t s = Pack({level(0), level(1), level(2), level(3)});
                        std::uint32_t out = s;
                        if (textured) {
                            const std::uint32_t t = texels[static_cast<std::size_t>(texel(tu, tv))];
                            out = s == Pack(kWhite) ? t : PixelSpans::Modulate(t, s);
                        }
                        d[x] = PixelSpans::Over(d[x], out);
                        tu += u.dx, tv += v.dx;
                        for (int k = 0; k < 4; ++k) c[k] += shade[k].dx;
                    }
                } else if (!textured) {
                    PixelSpans::FillRow(d + x0, Pack(color), x1 - x0);
                } else {
                    // A block of pixels at a time, each step a loop of fixed length (so the compiler
                    // runs it several pixels per instruction): texel indices, texels, tint, then the
                    // blend, which tests groups of pixels, not each one, as a rotated texture gives
                    // the branch predictor no pattern to learn per pixel. Pixels past the run are
                    // computed (clamped) but never written.
                    for (int b = x0; b < x1; b += kBlock, tu += u.dx * kBlock, tv += v.dx * kBlock) {
                        int index[kBlock];
                        for (int k = 0; k < kBlock; ++k)
                            index[k] = texel(tu + u.dx * static_cast<float>(k), tv + v.dx * static_cast<float>(k));
                        std::uint32_t src[kBlock];
                        for (int k = 0; k < kBlock; ++k) src[k] = texels[static_cast<std::size_t>(index[k])];
                        if (tinted) PixelSpans::TintRow(src, Pack(color), kBlock);
                        const int m = std::min(kBlock, x1 - b);
                        if (cover) std::copy_n(src, m, d + b);
                        else PixelSpans::BlendRow(d + b, src, m);
                    }
                }
            }
        };
        if (texture) WithTexels(*texture, [&](auto texels) { rows(texels, true); });
        else rows(RgbaTexels{nullptr}, false);
    }

    int m_Width;
    int m_Height;
    std::vector<Color32> m_Pixels;  // top row first
    PixelRect m_Clip;
    std::vector<int> m_Columns;        // texel column of each pixel of a rectangle's row
    std::vector<std::uint32_t> m_Row;  // a rectangle's row of texels, gathered and tinted
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height) {
    return std::make_unique<SoftwareBackend>(width, height);
}

}  // namespace Engine
