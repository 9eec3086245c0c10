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

// What a quad samples: the texels under it and one texel round them, which a filtering sampler
// reads at its edges. A repeating texture is asked about whole: its tiles' edges move as it
// scrolls, and every new region asked for would be scanned (and remembered) anew each frame.
Texture::RegionInfo SampledRegion(const Texture& texture, const SpriteQuad& q) {
    if (texture.GetWrapMode() == TextureWrapMode::Repeat)
        return texture.GetRegionInfo(0, 0, texture.GetWidth(), texture.GetHeight());
    const float w = static_cast<float>(texture.GetWidth()), h = static_cast<float>(texture.GetHeight());
    const float u0 = std::min(q.uvMin.x, q.uvMax.x), u1 = std::max(q.uvMin.x, q.uvMax.x);
    const float v0 = std::min(q.uvMin.y, q.uvMax.y), v1 = std::max(q.uvMin.y, q.uvMax.y);
    return texture.GetRegionInfo(static_cast<int>(std::floor(u0 * w)) - 1, static_cast<int>(std::floor(v0 * h)) - 1,
                                 static_cast<int>(std::ceil(u1 * w)) + 1, static_cast<int>(std::ceil(v1 * h)) + 1);
}

// The pixels an axis-aligned quad (corners in order round it) surely paints, or an empty
// rectangle when it is not axis-aligned.
PixelRect PaintedRect(const RenderVertex* c) {
    const bool alongX = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    const bool alongY = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
    if (!alongX && !alongY) return {};
    PixelRect r;
    int right, bottom;
    CentresInside(std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x), r.x, right);
    CentresInside(std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y), r.y, bottom);
    r.width = right - r.x;
    r.height = bottom - r.y;
    return r;
}

// Opaque pieces smaller than this are not cut out of what is under them: the extra draws would
// cost more than the pixels they save.
constexpr int kMinCover = 32 * 32;
// Nor are more pieces made of one clip rectangle than this.
constexpr std::size_t kMaxClipPieces = 48;

const std::vector<PixelRect> kNothingHidden;

float TriangleArea(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

DrawBatcher::DrawBatcher(RenderBackend& backend, const CameraProjection& projection)
    : m_Backend(backend),
      m_Projection(projection),
      m_OutputHeight(static_cast<float>(backend.GetHeight())),
      m_Costs(backend.GetDrawCosts()) {}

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
    m_Covers.clear();
    for (const SpriteQuad& q : quads) {
        const Texture::RegionInfo region = texture ? SampledRegion(*texture, q) : Texture::RegionInfo{std::nullopt, true};
        const std::optional<Color32>& flat = region.uniformColor;
        const Texture* quadTexture = flat ? nullptr : texture;
        const Color32 quadColor = flat ? std::bit_cast<Color32>(PixelSpans::Modulate(std::bit_cast<std::uint32_t>(*flat),
                                                                                      std::bit_cast<std::uint32_t>(color)))
                                       : color;
        if (!m_Indices.empty() && quadTexture != runTexture) {
            Hold(runTexture, clips, m_Covers, true);
            m_Vertices.clear();
            m_Indices.clear();
            m_Covers.clear();
        }
        runTexture = quadTexture;
        const int base = static_cast<int>(m_Vertices.size());
        auto corner = [&](float x, float y) { return placement.origin + placement.right * x + placement.up * y; };
        m_Vertices.push_back(ToBackend(corner(q.min.x, q.min.y), quadColor, {q.uvMin.x, q.uvMin.y}));
        m_Vertices.push_back(ToBackend(corner(q.max.x, q.min.y), quadColor, {q.uvMax.x, q.uvMin.y}));
        m_Vertices.push_back(ToBackend(corner(q.max.x, q.max.y), quadColor, {q.uvMax.x, q.uvMax.y}));
        m_Vertices.push_back(ToBackend(corner(q.min.x, q.max.y), quadColor, {q.uvMin.x, q.uvMax.y}));
        for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
        if (region.opaque && quadColor.a == 255) {
            const PixelRect painted = PaintedRect(&m_Vertices[static_cast<std::size_t>(base)]);
            for (const PixelRect& clip : clips)
                if (const PixelRect cover = PixelRect::Intersect(painted, clip); cover.width * cover.height >= kMinCover)
                    m_Covers.push_back(cover);
        }
    }
    Hold(runTexture, clips, m_Covers, true);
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
    Hold(texture, clips, {}, false);
}

void DrawBatcher::Hold(const Texture* texture, std::span<const PixelRect> clips, std::span<const PixelRect> covers,
                       bool quads) {
    if (m_Indices.empty()) return;
    Piece piece{.texture = texture,
                .firstVertex = m_HeldVertices.size(),
                .vertexCount = m_Vertices.size(),
                .firstIndex = m_HeldIndices.size(),
                .indexCount = m_Indices.size(),
                .firstClip = m_HeldClips.size(),
                .clipCount = clips.size(),
                .firstCover = m_HeldCovers.size(),
                .coverCount = covers.size(),
                .firstExtent = m_HeldExtents.size(),
                .extentCount = 0,
                .bounds = {},
                .flatQuads = quads && !texture};
    float x0 = m_Vertices[0].x, x1 = x0, y0 = m_Vertices[0].y, y1 = y0;
    for (const RenderVertex& v : m_Vertices)
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    piece.bounds = PixelRect::Around(x0, y0, x1, y1);
    // A quad (two triangles) or a triangle at a time: what each may touch and how much of that
    // it covers, to tell which clips it reaches and how many pixels a cut saves.
    const std::size_t step = quads && m_Indices.size() % 6 == 0 ? 6 : 3;
    for (std::size_t i = 0; i + step <= m_Indices.size(); i += step) {
        const RenderVertex& first = m_Vertices[static_cast<std::size_t>(m_Indices[i])];
        float ex0 = first.x, ex1 = ex0, ey0 = first.y, ey1 = ey0, area = 0.0f;
        for (std::size_t k = i; k < i + step; k += 3) {
            const RenderVertex& a = m_Vertices[static_cast<std::size_t>(m_Indices[k])];
            const RenderVertex& b = m_Vertices[static_cast<std::size_t>(m_Indices[k + 1])];
            const RenderVertex& c = m_Vertices[static_cast<std::size_t>(m_Indices[k + 2])];
            for (const RenderVertex* v : {&a, &b, &c}) {
                ex0 = std::min(ex0, v->x), ex1 = std::max(ex1, v->x);
                ey0 = std::min(ey0, v->y), ey1 = std::max(ey1, v->y);
            }
            area += TriangleArea(a, b, c);
        }
        const float boxArea = (ex1 - ex0) * (ey1 - ey0);
        const float fill = boxArea > 0.0f && std::isfinite(area) ? std::min(1.0f, area / boxArea) : 0.0f;
        m_HeldExtents.push_back({PixelRect::Around(ex0, ey0, ex1, ey1), fill});
    }
    piece.extentCount = m_HeldExtents.size() - piece.firstExtent;
    m_Pieces.push_back(piece);
    m_HeldVertices.insert(m_HeldVertices.end(), m_Vertices.begin(), m_Vertices.end());
    m_HeldIndices.insert(m_HeldIndices.end(), m_Indices.begin(), m_Indices.end());
    m_HeldClips.insert(m_HeldClips.end(), clips.begin(), clips.end());
    m_HeldCovers.insert(m_HeldCovers.end(), covers.begin(), covers.end());
}

void DrawBatcher::Submit(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                         std::span<const PixelRect> clips) {
    if (clips.empty()) return;
    if (clips.size() == 1 && !m_BatchIndices.empty() && texture == m_BatchTexture && clips[0] == m_BatchClip) {
        const int base = static_cast<int>(m_BatchVertices.size());
        m_BatchVertices.insert(m_BatchVertices.end(), vertices.begin(), vertices.end());
        for (int i : indices) m_BatchIndices.push_back(base + i);
        return;
    }
    FlushBatch();
    if (clips.size() == 1) {
        m_BatchTexture = texture;
        m_BatchClip = clips[0];
        m_BatchVertices.assign(vertices.begin(), vertices.end());
        m_BatchIndices.assign(indices.begin(), indices.end());
        return;
    }
    for (const PixelRect& clip : clips) {
        if (clip.IsEmpty()) continue;
        m_Backend.DrawTriangles(texture, vertices, indices, &clip);
        ++m_DrawCalls;
    }
}

void DrawBatcher::ClearFirst(Color32 color, const PixelRect& area) {
    m_ClearPending = true;
    m_ClearColor = color;
    m_ClearArea = area;
}

void DrawBatcher::ClipsLeft(const Piece& p, const PixelRect& clip, const std::vector<PixelRect>& hidden,
                            std::vector<PixelRect>& out) {
    const std::span<const Extent> extents(&m_HeldExtents[p.firstExtent], p.extentCount);
    auto reached = [&](const PixelRect& r) {
        return std::any_of(extents.begin(), extents.end(),
                           [&](const Extent& e) { return !PixelRect::Intersect(e.box, r).IsEmpty(); });
    };
    if (!reached(clip)) return;
    const PixelRect reach = PixelRect::Intersect(clip, p.bounds);
    float saved = 0.0f;  // pixels the geometry would shade under what is hidden
    m_Cut.assign(1, reach);
    for (const PixelRect& h : hidden) {
        const PixelRect overlap = PixelRect::Intersect(h, reach);
        if (overlap.IsEmpty()) continue;
        for (const Extent& e : extents)
            if (const PixelRect under = PixelRect::Intersect(overlap, e.box); !under.IsEmpty())
                saved += static_cast<float>(under.width) * static_cast<float>(under.height) * e.fill;
        m_CutScratch.clear();
        for (const PixelRect& piece : m_Cut) DrawBatcher::Subtract(piece, h, m_CutScratch);
        m_Cut.swap(m_CutScratch);
        if (m_Cut.size() > kMaxClipPieces) break;
    }
    std::erase_if(m_Cut, [&](const PixelRect& r) { return !reached(r); });
    // Each draw the cut leaves must be paid for by the pixels it saves, or the clip stays as it
    // was (and the piece may join a batch). Wholly hidden, the piece is not drawn at all.
    const float perPixel = p.texture ? m_Costs.perTexturedPixel : m_Costs.perFlatPixel;
    const bool worth =
        m_Cut.size() <= kMaxClipPieces && saved * perPixel >= m_Costs.perDraw * static_cast<float>(m_Cut.size());
    if (worth) out.insert(out.end(), m_Cut.begin(), m_Cut.end());
    else out.push_back(clip);
}

void DrawBatcher::CutFlatQuads(Piece& p, const std::vector<PixelRect>& hidden) {
    if (std::none_of(hidden.begin(), hidden.end(),
                     [&](const PixelRect& h) { return !PixelRect::Intersect(h, p.bounds).IsEmpty(); }))
        return;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> parts, scratch;
    m_Vertices.clear();
    m_Indices.clear();
    bool cut = false;
    for (std::size_t q = 0; q + 4 <= p.vertexCount; q += 4) {
        const RenderVertex* c = &m_HeldVertices[p.firstVertex + q];
        const Box whole{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                        std::max(c[0].y, c[2].y)};
        parts.assign(1, whole);
        bool quadCut = false;
        if (!PaintedRect(c).IsEmpty()) {
            for (const PixelRect& h : hidden) {
                const float hx0 = static_cast<float>(h.x), hy0 = static_cast<float>(h.y);
                const float hx1 = static_cast<float>(h.x + h.width), hy1 = static_cast<float>(h.y + h.height);
                scratch.clear();
                for (const Box& b : parts) {
                    const float ox0 = std::max(b.x0, hx0), oy0 = std::max(b.y0, hy0);
                    const float ox1 = std::min(b.x1, hx1), oy1 = std::min(b.y1, hy1);
                    if (!(ox0 < ox1 && oy0 < oy1)) {
                        scratch.push_back(b);
                        continue;
                    }
                    quadCut = true;
                    if (b.y0 < oy0) scratch.push_back({b.x0, b.y0, b.x1, oy0});
                    if (oy1 < b.y1) scratch.push_back({b.x0, oy1, b.x1, b.y1});
                    if (b.x0 < ox0) scratch.push_back({b.x0, oy0, ox0, oy1});
                    if (ox1 < b.x1) scratch.push_back({ox1, oy0, b.x1, oy1});
                }
                parts.swap(scratch);
                if (parts.size() > kMaxClipPieces) {
                    quadCut = false;
                    break;
                }
            }
        }
        if (!quadCut) {
            const int base = static_cast<int>(m_Vertices.size());
            m_Vertices.insert(m_Vertices.end(), c, c + 4);
            for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
            continue;
        }
        cut = true;
        // Each part with the corners of the quad in their order, so it winds the same way.
        for (const Box& b : parts) {
            const int base = static_cast<int>(m_Vertices.size());
            for (int k = 0; k < 4; ++k) {
                RenderVertex v = c[k];
                v.x = c[k].x == whole.x0 ? b.x0 : b.x1;
                v.y = c[k].y == whole.y0 ? b.y0 : b.y1;
                m_Vertices.push_back(v);
            }
            for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
        }
    }
    if (!cut) return;
    p.firstVertex = m_HeldVertices.size();
    p.vertexCount = m_Vertices.size();
    p.firstIndex = m_HeldIndices.size();
    p.indexCount = m_Indices.size();
    m_HeldVertices.insert(m_HeldVertices.end(), m_Vertices.begin(), m_Vertices.end());
    m_HeldIndices.insert(m_HeldIndices.end(), m_Indices.begin(), m_Indices.end());
}

void DrawBatcher::Flush() {
    // What each piece leaves to draw, found from the last piece back: its clips less what the
    // opaque pieces after it paint.
    std::vector<std::size_t> firstLeft(m_Pieces.size()), leftCount(m_Pieces.size());
    std::vector<PixelRect> left, hidden;
    for (std::size_t i = m_Pieces.size(); i-- > 0;) {
        const Piece& p = m_Pieces[i];
        firstLeft[i] = left.size();
        // Flat quads have their geometry cut; their clips stay (and may be batched).
        if (p.flatQuads) CutFlatQuads(m_Pieces[i], hidden);
        for (std::size_t c = 0; c < p.clipCount; ++c)
            ClipsLeft(p, m_HeldClips[p.firstClip + c], p.flatQuads ? kNothingHidden : hidden, left);
        leftCount[i] = left.size() - firstLeft[i];
        for (std::size_t c = 0; c < p.coverCount; ++c) AddJoined(hidden, m_HeldCovers[p.firstCover + c]);
    }
    for (std::size_t i = 0; i < m_Pieces.size(); ++i) {
        const Piece& p = m_Pieces[i];
        const std::span<const RenderVertex> vertices(&m_HeldVertices[p.firstVertex], p.vertexCount);
        const std::span<const int> indices(&m_HeldIndices[p.firstIndex], p.indexCount);
        // The pending clear goes out before the first draw, unless that draw (as asked for,
        // before any cut) hides all of its area.
        if (m_ClearPending) {
            m_ClearPending = false;
            if (!(p.clipCount == 1 && Hides(p.texture, vertices, indices, m_HeldClips[p.firstClip], m_ClearArea)))
                m_Backend.Clear(m_ClearColor, &m_ClearArea);
        }
        Submit(p.texture, vertices, indices, std::span<const PixelRect>(left).subspan(firstLeft[i], leftCount[i]));
    }
    FlushBatch();
    m_Pieces.clear();
    m_HeldVertices.clear();
    m_HeldIndices.clear();
    m_HeldClips.clear();
    m_HeldCovers.clear();
    m_HeldExtents.clear();
}

void DrawBatcher::FlushBatch() {
    if (!m_BatchIndices.empty() && !m_BatchClip.IsEmpty()) {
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

void DrawBatcher::AddJoined(std::vector<PixelRect>& rects, PixelRect r) {
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            const PixelRect& c = *it;
            const bool columns = c.x == r.x && c.width == r.width && (c.y + c.height == r.y || r.y + r.height == c.y);
            const bool rows = c.y == r.y && c.height == r.height && (c.x + c.width == r.x || r.x + r.width == c.x);
            if (!columns && !rows) continue;
            const int x0 = std::min(c.x, r.x), y0 = std::min(c.y, r.y);
            r = {x0, y0, std::max(c.x + c.width, r.x + r.width) - x0, std::max(c.y + c.height, r.y + r.height) - y0};
            rects.erase(it);
            joined = true;
            break;
        }
    }
    rects.push_back(r);
}

}  // namespace Engine
