/*
 * Builds a ring of template copies by instantiating each one and then rotating its world position
 * and orientation about the transform's position.
 */
#include "BaseLib/Framework/Presentation/Layout.h"

#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"

namespace Vunel::BaseLib::Framework {

std::vector<Engine::Component*> Layout::Lay(Engine::Transform* transform,
                                            const Engine::Prefab<Engine::Component>& controllerTemplate,
                                            unsigned amount, Engine::Vector3 axis, bool isChild) {
    std::vector<Engine::Component*> copies;
    if (!transform || !controllerTemplate || amount == 0) return copies;
    if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f) axis = Engine::Vector3::Forward();
    const Engine::Vector3 centre = transform->GetPosition();
    for (unsigned i = 0; i < amount; ++i) {
        Engine::Component* copy = Engine::Instantiate(controllerTemplate, isChild ? transform : nullptr);
        // A failed copy leaves a gap at its angle: the others keep theirs, and the result is
        // shorter than amount.
        if (!copy) continue;
        // Turned about the centre: the offset from it and the orientation both rotate.
        const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(360.0f / float(amount) * float(i), axis);
        Engine::Transform* placed = copy->GetTransform();
        // With amount 4 and i 1 the turn is 90 degrees. The ring's radius is the copy's own offset
        // from the centre, so a copy that stands exactly on it only changes its orientation.
        placed->SetPosition(centre + turn * (placed->GetPosition() - centre));
        placed->SetRotation(turn * placed->GetRotation());
        copies.push_back(copy);
    }
    return copies;
}

}  // namespace Vunel::BaseLib::Framework
