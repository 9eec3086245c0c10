/*
 * Lists enabled masks in the shared render registry and works out the world rectangle each one
 * covers. The registry holds plain pointers, added in OnEnable and removed in OnDisable.
 */
#include "Engine/Render/SpriteMask.h"

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderRegistry.h"

namespace Engine {

namespace {

std::vector<SpriteMask*>& Enabled() { return RenderRegistry::Get().masks; }

}  // namespace

Rect SpriteMask::GetWorldRect() const {
    Vector2 min = m_Size * -0.5f;
    Vector2 max = m_Size * 0.5f;
    if (m_Sprite) {
        const Vector2 size = m_Sprite->GetSize();
        // Places the quad as a Simple sprite is drawn: pivot (0.5, 0.5) and size (2, 1) start at
        // (-1, -0.5).
        min = Vector2::Scale(m_Sprite->GetNormalizedPivot(), size) * -1.0f;
        max = min + size;
    }
    const Transform* t = GetTransform();
    Vector2 lo = Vector2::PositiveInfinity();
    Vector2 hi = Vector2::NegativeInfinity();
    // All four corners are needed because rotation can make any of them the extreme: a unit square
    // turned by 45 degrees has bounds about 1.41 wide.
    for (Vector2 corner : {min, max, Vector2(min.x, max.y), Vector2(max.x, min.y)}) {
        const Vector3 w = t->TransformPoint(corner);
        lo = Vector2::Min(lo, Vector2(w.x, w.y));
        hi = Vector2::Max(hi, Vector2(w.x, w.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void SpriteMask::OnEnable() { Enabled().push_back(this); }
void SpriteMask::OnDisable() { std::erase(Enabled(), this); }

const std::vector<SpriteMask*>& SpriteMask::GetEnabledMasks() { return Enabled(); }

}  // namespace Engine
