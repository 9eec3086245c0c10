#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Vunel::BaseLib::Framework {

// Copies of a template spread evenly around an axis (the game calls it nowhere).
class Layout {
public:
    // amount copies, the i-th turned by 360 / amount * i degrees about axis (a zero axis means
    // forward) around the transform's world position; each a child of transform when isChild,
    // else at the scene root in the template's own pose. Nothing without the transform, the
    // template or an amount. Returns the copies made.
    static std::vector<Engine::Component*> Lay(Engine::Transform* transform,
                                               const Engine::Prefab<Engine::Component>& controllerTemplate,
                                               unsigned amount, Engine::Vector3 axis, bool isChild);
};

}  // namespace Vunel::BaseLib::Framework
