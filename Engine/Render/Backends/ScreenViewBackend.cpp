// Render backend that is a part of another one's output (ScreenViewBackend.h). Depends on nothing
// but the backend underneath.
#include "Engine/Render/Backends/ScreenViewBackend.h"

namespace Engine {

PixelRect ScreenViewBackend::ToOutput(const PixelRect* rect) const {
    // A null rectangle means the whole view, so the backend underneath gets the view's bounds and
    // not a null, which would reach its entire output.
    if (!rect) return m_Area;
    const PixelRect moved{rect->x + m_Area.x, rect->y + m_Area.y, rect->width, rect->height};
    // With the view at x 100, a rectangle from -5 to 15 moves to 95..115 and is cut to 100..115.
    return PixelRect::Intersect(moved, m_Area);
}

void ScreenViewBackend::Clear(Color32 color, const PixelRect* area) {
    const PixelRect target = ToOutput(area);
    if (!target.IsEmpty()) m_Output.Clear(color, &target);
}

void ScreenViewBackend::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                      std::span<const int> indices, const PixelRect* clip) {
    const PixelRect target = ToOutput(clip);
    if (target.IsEmpty()) return;
    const float dx = static_cast<float>(m_Area.x);
    const float dy = static_cast<float>(m_Area.y);
    // The caller's vertices are read-only, so the shift is made in a member copy whose storage is
    // reused between draws.
    m_Moved.assign(vertices.begin(), vertices.end());
    for (RenderVertex& v : m_Moved) {
        v.x += dx;
        v.y += dy;
    }
    m_Output.DrawTriangles(texture, m_Moved, indices, &target);
}

}  // namespace Engine
