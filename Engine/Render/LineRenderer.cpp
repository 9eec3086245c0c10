/*
 * Rebuilds the whole line from its stored points on each Draw and hands it to the batcher as one
 * set of untextured triangles. The vertex and index arrays are scratch space, cleared and refilled
 * per call.
 */
#include "Engine/Render/LineRenderer.h"

#include "Engine/Core/Transform.h"

namespace Engine {

// Clamped before the cast, since a negative int would become a huge size; a negative count empties
// the line.
void LineRenderer::SetPositionCount(int count) { m_Positions.resize(static_cast<std::size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < GetPositionCount() ? m_Positions[static_cast<std::size_t>(index)] : Vector3::Zero();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < GetPositionCount()) m_Positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) {
    const int n = GetPositionCount();
    // One point makes no segment, and would make the divisor n - 1 below zero.
    if (n < 2) return;
    m_Vertices.clear();
    m_Indices.clear();
    const Transform* t = GetTransform();
    auto world = [&](int i) {
        const Vector3 p = m_Positions[static_cast<std::size_t>(i)];
        return m_UseWorldSpace ? p : t->TransformPoint(p);
    };
    // Each segment is its own quad, widened across its direction in the x-y plane; joints
    // overlap slightly, which flat colours hide.
    for (int i = 0; i + 1 < n; ++i) {
        const Vector3 a = world(i);
        const Vector3 b = world(i + 1);
        const Vector2 dir = Vector2(b.x - a.x, b.y - a.y).Normalized();
        // The direction turned a quarter left: (1, 0) gives (0, 1). With z at 0, both corners at
        // an end keep that point's depth.
        const Vector3 side(-dir.y, dir.x, 0.0f);
        // With five points, segment 1 runs from 0.25 to 0.5, however long it is.
        const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
        const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const float wa = Mathf::Lerp(m_StartWidth, m_EndWidth, ta) * 0.5f;
        const float wb = Mathf::Lerp(m_StartWidth, m_EndWidth, tb) * 0.5f;
        const Color32 ca = Color::Lerp(m_StartColor, m_EndColor, ta);
        const Color32 cb = Color::Lerp(m_StartColor, m_EndColor, tb);
        // Taken before the corners are added, so segment 2 indexes vertices 8 to 11.
        const int base = static_cast<int>(m_Vertices.size());
        m_Vertices.push_back({a - side * wa, ca, {}});
        m_Vertices.push_back({a + side * wa, ca, {}});
        m_Vertices.push_back({b + side * wb, cb, {}});
        m_Vertices.push_back({b - side * wb, cb, {}});
        for (int k : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + k);
    }
    batcher.AddTriangles(nullptr, m_Vertices, m_Indices, clips);
}

}  // namespace Engine
