#pragma once

#include <vector>

#include "BaseLib/Framework/Scene/PhysicsBodies.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Camera;
}

namespace Vunel::BaseLib::Framework {

// Fences an orthographic camera's view with four box walls c_UnitSize thick, placed once when
// the component starts (later camera changes are not followed). The walls overlap at the
// corners. Without a suitable camera, or with other than 4 sides or 3 offsets, it does nothing;
// a side left empty is skipped.
class Boundary : public Engine::Behaviour {
public:
    static constexpr float c_UnitSize = 1.5f;

    // Set in the scene, or taken from the registered main camera.
    Engine::Ref<Engine::Camera> Camera;
    // Left, right, top, bottom.
    std::vector<Engine::Ref<BoxCollider2D>> Sides = std::vector<Engine::Ref<BoxCollider2D>>(4);
    // [0] pushes the left and right walls outwards, [1] the top and bottom ones, [2] the walls' z.
    std::vector<float> Offsets = std::vector<float>(3, 0.0f);

    void Start() override;

private:
    void Normalize();
    void InitScaleAndPos();
};

}  // namespace Vunel::BaseLib::Framework
