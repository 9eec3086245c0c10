/*
 * Turns away an empty builder with a logged error and a null result, and hands other calls to
 * SceneRuntime, which builds, places and wakes the tree.
 */
#include "Engine/Core/Prefab.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneRuntime.h"

namespace Engine::PrefabDetail {

Component* Instantiate(const std::function<Component*()>& build, const Vector3* position, const Quaternion* rotation,
                       Transform* parent, bool active) {
    if (!build) {
        Debug::LogError("Instantiate: the prefab is empty");
        return nullptr;
    }
    return SceneRuntime::Instantiate(build, position, rotation, parent, active);
}

}  // namespace Engine::PrefabDetail
