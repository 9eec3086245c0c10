#include "Engine/Render/Backends/SoftwareBackend.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// x / 255 for x in [0, 255 * 255], rounded.
inline unsigned Div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline std::uint32_t Pack(Color32 c) { return std::bit_cast<std::uint32_t>(c); }

// Straight-alpha "over" on packed RGBA (r in the low byte), two channels per multiply; the
// alpha of the result is a + d.a * (1 - a), as the window's renderer blends.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t s255 = s | 0xff000000u;  // so the alpha lane computes 255 * a
    std::uint32_t rb = (s255 & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia;
    std::uint32_t ga = ((s255 >> 8) & 0x00ff00ffu) * a + ((d >> 8) & 0x00ff00ffu) * ia;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + 0x00800080u + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

inline void Blend(Color32& d, Color32 s) { d = std::bit_cast<Color32>(Over(Pack(d), Pack(s))); }

inline Color32 Modulate(Color32 t, Color32 c) {
    return {static_cast<std::uint8_t>(Div255(t.r * c.r)), static_cast<std::uint8_t>(Div255(t.g * c.g)),
            static_cast<std::uint8_t>(Div255(t.b * c.b)), static_cast<std::uint8_t>(Div255(t.a * c.a))};
}

constexpr Color32 kWhite{255, 255, 255, 255};

// Pixels per block of texel coordinates computed together on a triangle's row.
constexpr int kBlock = 8;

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
                    DrawIfRectangle(texture, vertices, i, j)) {
                    ++t;
                    continue;
                }
            }
            DrawTriangle(texture, vertices[static_cast<std::size_t>(i[0])], vertices[static_cast<std::size_t>(i[1])],
                         vertices[static_cast<std::size_t>(i[2])]);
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

    // Two triangles covering an axis-aligned rectangle with one colour and texture coordinates
    // that follow the axes: drawn as a scaled copy (sprites, tiles, the background).
    bool DrawIfRectangle(const Texture* texture, std::span<const RenderVertex> v, const int* a, const int* b) {
        int corners[4];
        int n = 0;
        for (const int* list : {a, b})
            for (int k = 0; k < 3; ++k)
                if (std::find(corners, corners + n, list[k]) == corners + n) {
                    if (n == 4) return false;
                    corners[n++] = list[k];
                }
        if (n != 4) return false;
        const RenderVertex& c0 = v[static_cast<std::size_t>(corners[0])];
        float x0 = c0.x, x1 = c0.x, y0 = c0.y, y1 = c0.y;
        for (int k = 1; k < 4; ++k) {
            const RenderVertex& c = v[static_cast<std::size_t>(corners[k])];
            if (!(c.color == c0.color)) return false;
            if (c.x != x0) x1 = c.x;
            if (c.y != y0) y1 = c.y;
        }
        if (x0 == x1 || y0 == y1) return false;
        // Corner slots: bit 0 set at x1, bit 1 set at y1.
        const RenderVertex* slot[4] = {};
        for (int k = 0; k < 4; ++k) {
            const RenderVertex& c = v[static_cast<std::size_t>(corners[k])];
            const int at = (c.x == x1 ? 1 : 0) + (c.y == y1 ? 2 : 0);
            if (slot[at]) return false;
            slot[at] = &c;
        }
        // Texture coordinates must depend on x alone and y alone.
        if (slot[0]->u != slot[2]->u || slot[1]->u != slot[3]->u || slot[0]->v != slot[1]->v ||
            slot[2]->v != slot[3]->v)
            return false;
        const float u0 = slot[0]->u, u1 = slot[1]->u, v0 = slot[0]->v, v1 = slot[2]->v;
        // The two triangles must share the diagonal, or they do not cover the rectangle.
        int shared = 0;
        for (int k = 0; k < 3; ++k) shared += std::count(b, b + 3, a[k]) > 0 ? 1 : 0;
        if (shared != 2) return false;
        const RenderVertex* s[2];
        int m = 0;
        for (int k = 0; k < 3; ++k)
            if (std::count(b, b + 3, a[k]) > 0) s[m++] = &v[static_cast<std::size_t>(a[k])];
        if (s[0]->x == s[1]->x || s[0]->y == s[1]->y) return false;
        DrawRectangle(texture, x0, x1, y0, y1, u0, u1, v0, v1, c0.color);
        return true;
    }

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
        const bool tint = !(color == kWhite);
        if (!texture) {
            for (int y = py0; y < py1; ++y) {
                Color32* d = Row(y);
                for (int x = px0; x < px1; ++x) Blend(d[x], color);
            }
            return;
        }
        const int tw = texture->GetWidth();
        const int th = texture->GetHeight();
        const Color32* texels = texture->TopDownData();
        m_Columns.resize(static_cast<std::size_t>(px1 - px0));
        const float du = (u1 - u0) / (x1 - x0);
        for (int x = px0; x < px1; ++x) {
            const float u = u0 + (static_cast<float>(x) + 0.5f - x0) * du;
            m_Columns[static_cast<std::size_t>(x - px0)] = std::clamp(static_cast<int>(std::floor(u * tw)), 0, tw - 1);
        }
        const float dv = (v1 - v0) / (y1 - y0);
        for (int y = py0; y < py1; ++y) {
            const float v = v0 + (static_cast<float>(y) + 0.5f - y0) * dv;
            const Color32* src = texels + static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(v * th)), 0, th - 1)) * tw;
            const int* col = m_Columns.data();
            const int n = px1 - px0;
            if (tint) {
                Color32* d = Row(y) + px0;
                for (int k = 0; k < n; ++k) Blend(d[k], Modulate(src[col[k]], color));
            } else {
                std::uint32_t* d = PackedRow(y) + px0;
                for (int k = 0; k < n; ++k) d[k] = Over(d[k], Pack(src[col[k]]));
            }
        }
    }

    static float Edge(const RenderVertex& a, const RenderVertex& b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    }
    // Pixels exactly on an edge belong to the triangle only on its top or left edges.
    static bool IsTopLeft(const RenderVertex& a, const RenderVertex& b) {
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
    }

    void DrawTriangle(const Texture* texture, RenderVertex a, RenderVertex b, RenderVertex c) {
        float area = Edge(a, b, c.x, c.y);
        if (area < 0.0f) {
            std::swap(b, c);
            area = -area;
        }
        if (!(area > 1e-6f)) return;
        int py0, py1;
        PixelSpan(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}) + 1.0f, py0, py1);
        py0 = std::max(py0, m_Clip.y);
        py1 = std::min(py1, m_Clip.y + m_Clip.height);
        const int clipX0 = m_Clip.x;
        const int clipX1 = m_Clip.x + m_Clip.width;
        // Edge i is opposite vertex i; each is linear in x: w = w(row start) + step * dx.
        const RenderVertex* from[3] = {&b, &c, &a};
        const RenderVertex* to[3] = {&c, &a, &b};
        float stepX[3];
        bool topLeft[3];
        for (int e = 0; e < 3; ++e) {
            stepX[e] = -(to[e]->y - from[e]->y);
            topLeft[e] = IsTopLeft(*from[e], *to[e]);
        }
        const bool flat = a.color == b.color && a.color == c.color;
        const int tw = texture ? texture->GetWidth() : 1;
        const int th = texture ? texture->GetHeight() : 1;
        const Color32* texels = texture ? texture->TopDownData() : nullptr;
        const float inv = 1.0f / area;
        const float maxU = static_cast<float>(tw - 1);
        const float maxV = static_cast<float>(th - 1);
        for (int y = py0; y < py1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            // The span of pixel centres inside all three edges, widened by a pixel for rounding.
            float lo = static_cast<float>(clipX0), hi = static_cast<float>(clipX1);
            float w0[3];
            for (int e = 0; e < 3; ++e) {
                w0[e] = Edge(*from[e], *to[e], 0.5f, cy);  // at the centre of pixel 0
                if (stepX[e] > 0.0f) lo = std::max(lo, -w0[e] / stepX[e] - 1.0f);
                else if (stepX[e] < 0.0f) hi = std::min(hi, -w0[e] / stepX[e] + 1.0f);
                else if (w0[e] < 0.0f) lo = hi;
            }
            // Clamped so that a near-horizontal edge's far crossing converts safely.
            lo = std::min(lo, static_cast<float>(clipX1));
            hi = std::max(hi, static_cast<float>(clipX0 - 1));
            const int spanX0 = std::max(clipX0, static_cast<int>(std::floor(lo)));
            const int spanX1 = std::min(clipX1, static_cast<int>(std::ceil(hi)) + 1);
            if (spanX0 >= spanX1) continue;
            // Each edge value is monotone in x even after rounding, so the exact test passes on
            // one run of pixels inside the widened span: find its ends from the unwidened
            // crossings, testing a pixel or two at each end and nothing in between.
            auto inside = [&](int x) {
                const float fx = static_cast<float>(x);
                for (int e = 0; e < 3; ++e) {
                    const float w = w0[e] + stepX[e] * fx;
                    if (w < 0.0f || (w == 0.0f && !topLeft[e])) return false;
                }
                return true;
            };
            int x0 = std::clamp(static_cast<int>(std::ceil(lo + 1.0f)), spanX0, spanX1 - 1);
            if (inside(x0)) {
                while (x0 > spanX0 && inside(x0 - 1)) --x0;
            } else {
                // The guess may lie past a run of a pixel or two: scan the whole widened span.
                x0 = spanX0;
                while (x0 < spanX1 && !inside(x0)) ++x0;
                if (x0 == spanX1) continue;
            }
            // The last pixel of the run, then one past it.
            int x1 = std::clamp(static_cast<int>(std::ceil(hi - 1.0f)) - 1, x0, spanX1 - 1);
            if (inside(x1)) {
                while (x1 + 1 < spanX1 && inside(x1 + 1)) ++x1;
            } else {
                while (!inside(x1)) --x1;
            }
            ++x1;
            if (!flat) {
                DrawShadedRun(texels, tw, th, a, b, c, w0, stepX, inv, y, x0, x1);
                continue;
            }
            if (!texels) {
                Color32* d = Row(y);
                for (int x = x0; x < x1; ++x) Blend(d[x], a.color);
                continue;
            }
            // Texel coordinates a block at a time in a loop of fixed length with no branches (so
            // the compiler runs it several pixels per instruction), then the fetch and blend. The
            // arithmetic is the per-pixel barycentric one, so the texels chosen do not drift.
            const std::uint32_t* src = reinterpret_cast<const std::uint32_t*>(texels);
            std::uint32_t* d = PackedRow(y);
            const bool tinted = !(a.color == kWhite);
            for (int k0 = x0; k0 < x1; k0 += kBlock) {
                int index[kBlock];
                for (int k = 0; k < kBlock; ++k) {
                    const float fx = static_cast<float>(k0 + k);
                    const float l0 = (w0[0] + stepX[0] * fx) * inv;
                    const float l1 = (w0[1] + stepX[1] * fx) * inv;
                    const float l2 = (w0[2] + stepX[2] * fx) * inv;
                    const float u = a.u * l0 + b.u * l1 + c.u * l2;
                    const float v = a.v * l0 + b.v * l1 + c.v * l2;
                    // Clamped before the conversion: the texel of the clamped truncated index.
                    const int tx = static_cast<int>(std::min(maxU, std::max(0.0f, u * static_cast<float>(tw))));
                    const int ty = static_cast<int>(std::min(maxV, std::max(0.0f, v * static_cast<float>(th))));
                    index[k] = ty * tw + tx;
                }
                const int m = std::min(kBlock, x1 - k0);
                std::uint32_t* out = d + k0;
                if (!tinted) {
                    for (int k = 0; k < m; ++k)
                        out[k] = Over(out[k], src[index[k]]);
                } else {
                    for (int k = 0; k < m; ++k)
                        out[k] = Over(out[k], Pack(Modulate(texels[index[k]], a.color)));
                }
            }
        }
    }

    // One row's run of a triangle whose vertex colours differ: colour interpolated per pixel.
    void DrawShadedRun(const Color32* texels, int tw, int th, const RenderVertex& a, const RenderVertex& b,
                       const RenderVertex& c, const float* w0, const float* stepX, float inv, int y, int x0, int x1) {
        Color32* d = Row(y);
        for (int x = x0; x < x1; ++x) {
            const float fx = static_cast<float>(x);
            const float l0 = (w0[0] + stepX[0] * fx) * inv;
            const float l1 = (w0[1] + stepX[1] * fx) * inv;
            const float l2 = (w0[2] + stepX[2] * fx) * inv;
            auto mix = [&](std::uint8_t p, std::uint8_t q, std::uint8_t r) {
                return static_cast<std::uint8_t>(std::clamp(p * l0 + q * l1 + r * l2 + 0.5f, 0.0f, 255.0f));
            };
            const Color32 shade = {mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                                   mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
            if (!texels) {
                Blend(d[x], shade);
                continue;
            }
            const float u = a.u * l0 + b.u * l1 + c.u * l2;
            const float v = a.v * l0 + b.v * l1 + c.v * l2;
            const int tx = static_cast<int>(std::min(static_cast<float>(tw - 1), std::max(0.0f, u * static_cast<float>(tw))));
            const int ty = static_cast<int>(std::min(static_cast<float>(th - 1), std::max(0.0f, v * static_cast<float>(th))));
            const Color32 texel = texels[static_cast<std::size_t>(ty) * tw + tx];
            Blend(d[x], shade == kWhite ? texel : Modulate(texel, shade));
        }
    }

    int m_Width;
    int m_Height;
    std::vector<Color32> m_Pixels;  // top row first
    PixelRect m_Clip;
    std::vector<int> m_Columns;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height) {
    return std::make_unique<SoftwareBackend>(width, height);
}

}  // namespace Engine
