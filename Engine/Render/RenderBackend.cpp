/*
 * Integer pixel rectangle arithmetic for clipping: the overlap of two rectangles, and a generous
 * pixel box round float bounds.
 */
#include "Engine/Render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect PixelRect::Around(float x0, float y0, float x1, float y1) {
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) && x1 - x0 < 1e6f &&
          y1 - y0 < 1e6f))
        return {-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
    // One spare pixel is kept on each side: 10.3 to 12.5 gives left 9 and width 13 + 2 - 9 = 6, so
    // pixels 9 to 14.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

}  // namespace Engine
