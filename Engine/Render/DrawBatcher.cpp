#include "Engine/Render/DrawBatcher.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "Engine/Render/Backends/PixelSpans.h"
#include "Engine/Render/Texture.h"

namespace Engine {

namespace {

// The pixels whose centres lie strictly inside [from, to): a centre exactly on an edge may be
// left to the neighbour by a window's rasteriser, so it does not count as hidden.
void CentresInside(float from, float to, int& first, int& last) {
    first = static_cast<int>(std::floor(from - 0.5f)) + 1;
    last = static_cast<int>(std::ceil(to - 0.5f));
}

// Whether the triangles paint every pixel of `area` with opaque colour: an opaque texture (or
// none) in opaque vertex colours, drawn as axis-aligned rectangles (triangle pairs split along
// a diagonal) whose union holds the area, all inside the clip.
bool Hides(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
           const PixelRect& clip, const PixelRect& area) {
    if (PixelRect::Intersect(clip, area) != area || indices.size() % 6 != 0) return false;
    if (texture && !texture->IsOpaque()) return false;
    if (!std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.color.a == 255; })) return false;
    const int count = static_cast<int>(vertices.size());
    std::vector<PixelRect> left{area}, scratch;
    for (std::size_t q = 0; q < indices.size() && !left.empty(); q += 6) {
        const int* t = &indices[q];
        if (std::any_of(t, t + 6, [&](int k) { return k < 0 || k >= count; })) return false;
        float x0 = vertices[static_cast<std::size_t>(t[0])].x, x1 = x0;
        float y0 = vertices[static_cast<std::size_t>(t[0])].y, y1 = y0;
        for (int k = 1; k < 6; ++k) {
            const RenderVertex& v = vertices[static_cast<std::size_t>(t[k])];
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        // Every corner of each triangle on a corner of the box, the two triangles three distinct
        // corners each, and the corners they leave out diagonally opposite: the box, once.
        int missing[2];
        for (int half = 0; half < 2; ++half) {
            int corners = 0;
            for (int k = 0; k < 3; ++k) {
                const RenderVertex& v = vertices[static_cast<std::size_t>(t[half * 3 + k])];
                const bool onX = v.x == x0 || v.x == x1, onY = v.y == y0 || v.y == y1;
                if (!onX || !onY) return false;
                corners |= 1 << ((v.x == x1 ? 1 : 0) | (v.y == y1 ? 2 : 0));
            }
            if (std::popcount(static_cast<unsigned>(corners)) != 3) return false;
            missing[half] = std::countr_zero(static_cast<unsigned>(~corners & 0xf));
        }
        if ((missing[0] ^ missing[1]) != 3) return false;
        PixelRect box;
        int right, bottom;
        CentresInside(x0, x1, box.x, right);
        CentresInside(y0, y1, box.y, bottom);
        box.width = right - box.x;
        box.height = bottom - box.y;
        scratch.clear();
        for (const PixelRect& piece : left) DrawBatcher::Subtract(piece, box, scratch);
        left.swap(scratch);
    }
    return left.empty();
}

// The colour a quad samples everywhere, when the texels under it are all one colour (the flat
// middle of a sliced strip): one texel of margin on each side holds what a filtering sampler
// reads at the quad's edges.
std::optional<Color32> FlatColor(const Texture& texture, const SpriteQuad& q) {
    const float w = static_cast<float>(texture.GetWidth()), h = static_cast<float>(texture.GetHeight());
    const float u0 = std::min(q.uvMin.x, q.uvMax.x), u1 = std::max(q.uvMin.x, q.uvMax.x);
    const float v0 = std::min(q.uvMin.y, q.uvMax.y), v1 = std::max(q.uvMin.y, q.uvMax.y);
    return texture.GetUniformColor(static_cast<int>(std::floor(u0 * w)) - 1, static_cast<int>(std::floor(v0 * h)) - 1,
                                   static_cast<int>(std::ceil(u1 * w)) + 1, static_cast<int>(std::ceil(v1 * h)) + 1);
}

}  // namespace

DrawBatcher::DrawBatcher(RenderBackend& backend, const CameraProjection& projection)
    : m_Backend(backend), m_Projection(projection), m_OutputHeight(static_cast<float>(backend.GetHeight())) {}

RenderVertex DrawBatcher::ToBackend(Vector3 world, Color32 color, Vector2 uv) const {
    const Vector3 screen = m_Projection.WorldToScreenPoint(world);
    return {screen.x, m_OutputHeight - screen.y, color, uv.x, 1.0f - uv.y};
}

void DrawBatcher::AddQuads(const Texture* texture, std::span<const SpriteQuad> quads, const Placement& placement,
                           Color32 color, std::span<const PixelRect> clips) {
    if (quads.empty() || clips.empty()) return;
    // Runs of quads with one texture go out in order; a quad over texels of one colour is drawn
    // as a plain fill of that colour (tinted), which shows the same pixels without sampling.
    const Texture* runTexture = nullptr;
    m_Vertices.clear();
    m_Indices.clear();
    for (const SpriteQuad& q : quads) {
        const std::optional<Color32> flat = texture ? FlatColor(*texture, q) : std::nullopt;
        const Texture* quadTexture = flat ? nullptr : texture;
        const Color32 quadColor = flat ? std::bit_cast<Color32>(PixelSpans::Modulate(std::bit_cast<std::uint32_t>(*flat),
                                                                                      std::bit_cast<std::uint32_t>(color)))
                                       : color;
        if (!m_Indices.empty() && quadTexture != runTexture) {
            Submit(runTexture, clips);
            m_Vertices.clear();
            m_Indices.clear();
        }
        runTexture = quadTexture;
        const int base = static_cast<int>(m_Vertices.size());
        auto corner = [&](float x, float y) { return placement.origin + placement.right * x + placement.up * y; };
        m_Vertices.push_back(ToBackend(corner(q.min.x, q.min.y), quadColor, {q.uvMin.x, q.uvMin.y}));
        m_Vertices.push_back(ToBackend(corner(q.max.x, q.min.y), quadColor, {q.uvMax.x, q.uvMin.y}));
        m_Vertices.push_back(ToBackend(corner(q.max.x, q.max.y), quadColor, {q.uvMax.x, q.uvMax.y}));
        m_Vertices.push_back(ToBackend(corner(q.min.x, q.max.y), quadColor, {q.uvMin.x, q.uvMax.y}));
        for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
    }
    Submit(runTexture, clips);
}

void DrawBatcher::AddTriangles(const Texture* texture, std::span<const WorldVertex> vertices,
                               std::span<const int> indices, std::span<const PixelRect> clips) {
    if (vertices.empty() || clips.empty()) return;
    m_Vertices.clear();
    m_Indices.clear();
    for (const WorldVertex& v : vertices) m_Vertices.push_back(ToBackend(v.position, v.color, v.uv));
    const int count = static_cast<int>(vertices.size());
    for (int i : indices)
        if (i >= 0 && i < count) m_Indices.push_back(i);
    m_Indices.resize(m_Indices.size() / 3 * 3);
    Submit(texture, clips);
}

void DrawBatcher::Submit(const Texture* texture, std::span<const PixelRect> clips) {
    if (clips.size() == 1 && !m_BatchIndices.empty() && texture == m_BatchTexture && clips[0] == m_BatchClip) {
        const int base = static_cast<int>(m_BatchVertices.size());
        m_BatchVertices.insert(m_BatchVertices.end(), m_Vertices.begin(), m_Vertices.end());
        for (int i : m_Indices) m_BatchIndices.push_back(base + i);
        return;
    }
    Flush();
    if (clips.size() == 1) {
        m_BatchTexture = texture;
        m_BatchClip = clips[0];
        m_BatchVertices.swap(m_Vertices);
        m_BatchIndices.swap(m_Indices);
        return;
    }
    for (const PixelRect& clip : clips) {
        if (clip.IsEmpty()) continue;
        ResolveClear(texture, m_Vertices, m_Indices, clip);
        m_Backend.DrawTriangles(texture, m_Vertices, m_Indices, &clip);
        ++m_DrawCalls;
    }
}

void DrawBatcher::ClearFirst(Color32 color, const PixelRect& area) {
    m_ClearPending = true;
    m_ClearColor = color;
    m_ClearArea = area;
}

void DrawBatcher::ResolveClear(const Texture* texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices, const PixelRect& clip) {
    if (!m_ClearPending) return;
    m_ClearPending = false;
    if (!Hides(texture, vertices, indices, clip, m_ClearArea)) m_Backend.Clear(m_ClearColor, &m_ClearArea);
}

void DrawBatcher::Flush() {
    if (!m_BatchIndices.empty() && !m_BatchClip.IsEmpty()) {
        ResolveClear(m_BatchTexture, m_BatchVertices, m_BatchIndices, m_BatchClip);
        m_Backend.DrawTriangles(m_BatchTexture, m_BatchVertices, m_BatchIndices, &m_BatchClip);
        ++m_DrawCalls;
    }
    m_BatchVertices.clear();
    m_BatchIndices.clear();
    m_BatchTexture = nullptr;
}

void DrawBatcher::Finish() {
    Flush();
    if (m_ClearPending) m_Backend.Clear(m_ClearColor, &m_ClearArea);
    m_ClearPending = false;
}

PixelRect DrawBatcher::ToBackendRect(const Rect& screen, int outputHeight) {
    // Rounded to the nearest pixel edge, so adjacent viewports neither overlap nor gap.
    const int x0 = static_cast<int>(std::lround(screen.GetXMin()));
    const int x1 = static_cast<int>(std::lround(screen.GetXMax()));
    const int top = static_cast<int>(std::lround(static_cast<float>(outputHeight) - screen.GetYMax()));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(outputHeight) - screen.GetYMin()));
    return {x0, top, x1 - x0, bottom - top};
}

void DrawBatcher::Subtract(const PixelRect& from, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect overlap = PixelRect::Intersect(from, cut);
    if (from.IsEmpty()) return;
    if (overlap.IsEmpty()) {
        out.push_back(from);
        return;
    }
    const int fromBottom = from.y + from.height;
    const int overlapBottom = overlap.y + overlap.height;
    auto add = [&](PixelRect r) {
        if (!r.IsEmpty()) out.push_back(r);
    };
    add({from.x, from.y, from.width, overlap.y - from.y});                                  // above
    add({from.x, overlapBottom, from.width, fromBottom - overlapBottom});                   // below
    add({from.x, overlap.y, overlap.x - from.x, overlap.height});                           // left
    add({overlap.x + overlap.width, overlap.y, from.x + from.width - overlap.x - overlap.width,
         overlap.height});                                                                 // right
}

}  // namespace Engine
