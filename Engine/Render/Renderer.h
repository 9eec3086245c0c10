#pragma once

#include <span>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Render/DrawBatcher.h"

namespace Engine {

class SortingGroup;

// Anything the world pass draws. While active and enabled it is in the draw list; each frame
// the list is sorted by sorting layer, then order in layer, then distance from the camera (far
// first), then creation, with renderers under a SortingGroup sorted as one unit at the
// group's place.
class Renderer : public Behaviour {
public:
    int GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id) { m_SortingLayerID = id; }
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    void OnEnable() final;
    void OnDisable() final;

    // Draws into the batcher, clipped to every rectangle of `clips` (backend space).
    virtual void Draw(DrawBatcher& batcher, std::span<const PixelRect> clips) = 0;
    // Whether masks clip it, and how (only sprite renderers interact).
    virtual int GetMaskMode() const { return 0; }

    // The renderers in the draw list, in enabling order.
    static const std::vector<Renderer*>& GetEnabledRenderers();

protected:
    Renderer() = default;

private:
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;
};

}  // namespace Engine
