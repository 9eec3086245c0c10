#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Behaviour.h"

namespace Engine {

// Sorts every renderer below it (itself included) as one unit, at its own sorting layer and
// order; inside the group they sort among themselves as usual. Sprite masks in a group clip
// only the renderers of that group. Groups nest.
class SortingGroup final : public Behaviour {
public:
    int GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id) { m_SortingLayerID = id; }
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The nearest enabled group on the object or its ancestors (one group per object), or null.
    static SortingGroup* Of(const Component& component);

private:
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;
};

}  // namespace Engine
