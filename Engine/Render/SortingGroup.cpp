/*
 * Stores a group's layer as an id and translates names through SortingLayer, while Of climbs the
 * transform parents from a component's own object.
 */
#include "Engine/Render/SortingGroup.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"

namespace Engine {

std::string SortingGroup::GetSortingLayerName() const { return SortingLayer::IDToName(m_SortingLayerID); }
void SortingGroup::SetSortingLayerName(std::string_view name) { m_SortingLayerID = SortingLayer::NameToID(name); }

SortingGroup* SortingGroup::Of(const Component& component) {
    for (const Transform* t = component.GetTransform(); t; t = t->GetParent()) {
        SortingGroup* group = t->GetGameObject()->GetComponent<SortingGroup>();
        // A disabled group is skipped, so an enabled one higher up still applies.
        if (group && group->IsActiveAndEnabled()) return group;
    }
    return nullptr;
}

}  // namespace Engine
