#include "Engine/Render/DrawBatcher.h"

#include <cmath>

namespace Engine {

DrawBatcher::DrawBatcher(RenderBackend& backend, const CameraProjection& projection)
    : m_Backend(backend), m_Projection(projection), m_OutputHeight(static_cast<float>(backend.GetHeight())) {}

RenderVertex DrawBatcher::ToBackend(Vector3 world, Color32 color, Vector2 uv) const {
    const Vector3 screen = m_Projection.WorldToScreenPoint(world);
    return {screen.x, m_OutputHeight - screen.y, color, uv.x, 1.0f - uv.y};
}

void DrawBatcher::AddQuads(const Texture* texture, std::span<const SpriteQuad> quads, const Placement& placement,
                           Color32 color, std::span<const PixelRect> clips) {
    if (quads.empty() || clips.empty()) return;
    m_Vertices.clear();
    m_Indices.clear();
    for (const SpriteQuad& q : quads) {
        const int base = static_cast<int>(m_Vertices.size());
        auto corner = [&](float x, float y) { return placement.origin + placement.right * x + placement.up * y; };
        m_Vertices.push_back(ToBackend(corner(q.min.x, q.min.y), color, {q.uvMin.x, q.uvMin.y}));
        m_Vertices.push_back(ToBackend(corner(q.max.x, q.min.y), color, {q.uvMax.x, q.uvMin.y}));
        m_Vertices.push_back(ToBackend(corner(q.max.x, q.max.y), color, {q.uvMax.x, q.uvMax.y}));
        m_Vertices.push_back(ToBackend(corner(q.min.x, q.max.y), color, {q.uvMin.x, q.uvMax.y}));
        for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
    }
    Submit(texture, clips);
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
        m_Backend.DrawTriangles(texture, m_Vertices, m_Indices, &clip);
        ++m_DrawCalls;
    }
}

void DrawBatcher::Flush() {
    if (!m_BatchIndices.empty() && !m_BatchClip.IsEmpty()) {
        m_Backend.DrawTriangles(m_BatchTexture, m_BatchVertices, m_BatchIndices, &m_BatchClip);
        ++m_DrawCalls;
    }
    m_BatchVertices.clear();
    m_BatchIndices.clear();
    m_BatchTexture = nullptr;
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
