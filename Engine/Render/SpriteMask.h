#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

class SortingGroup;

// A rectangular mask: the area of its sprite's quad (or, without a sprite, of a `size` square
// centred on the transform), taken as the axis-aligned bounds in world space. Sprite renderers
// with a mask interaction are clipped to the union of the enabled masks of their sorting group
// (masks in no group apply to every group). The sprite's alpha does not shape the mask.
class SpriteMask final : public Behaviour {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }

    // World-space bounds of the masked area (x, y; z ignored).
    Rect GetWorldRect() const;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<SpriteMask*>& GetEnabledMasks();

private:
    std::shared_ptr<Sprite> m_Sprite;
    Vector2 m_Size{1.0f, 1.0f};
};

}  // namespace Engine
