#include "Engine/Core/Prefab.h"

#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/ServicesShim.h"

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
