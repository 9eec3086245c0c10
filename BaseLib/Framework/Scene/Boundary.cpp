/*
 * Computes the size and centre of four box walls from the camera's half height and half width,
 * then writes them to the colliders that are set. The positions are local, so the walls surround
 * their parent's origin rather than the camera's position.
 */
#include "BaseLib/Framework/Scene/Boundary.h"

#include "BaseLib/Framework/Scene/VectorEx.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"

namespace Vunel::BaseLib::Framework {

void Boundary::Start() {
    Normalize();
    InitScaleAndPos();
}

void Boundary::Normalize() {
    // At unit local scale a collider's Size is not multiplied by a scale of the wall's own.
    for (const auto& side : Sides)
        if (BoxCollider2D* wall = side.Get()) wall->GetTransform()->SetLocalScale(Engine::Vector3::One());
}

void Boundary::InitScaleAndPos() {
    if (!Camera) Camera = VectorEx::MainCamera();
    const Engine::Camera* camera = Camera.Get();
    if (!camera || !camera->GetOrthographic() || Sides.size() != 4 || Offsets.size() != 3) return;
    const float h = camera->GetOrthographicSize();
    const float w = h * camera->GetAspect();
    const float t = c_UnitSize;
    const float across = Offsets[0], along = Offsets[1], z = Offsets[2];
    struct Wall {
        Engine::Vector2 size;
        Engine::Vector3 position;
    };
    // With h = 5, aspect 0.5 and zero offsets, w is 2.5: the left wall is 1.5 by 13, centred at x
    // = -3.25, so its inner face lies on the view edge at -2.5.
    const Wall walls[4] = {
        {{t, 2 * h + 2 * t + 2 * along}, {-w - t / 2 - across, 0, z}},
        {{t, 2 * h + 2 * t + 2 * along}, {w + t / 2 + across, 0, z}},
        {{2 * w + 2 * t + 2 * across, t}, {0, h + t / 2 + along, z}},
        {{2 * w + 2 * t + 2 * across, t}, {0, -h - t / 2 - along, z}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        BoxCollider2D* wall = Sides[i].Get();
        if (!wall) continue;
        wall->Size = walls[i].size;
        wall->GetTransform()->SetLocalPosition(walls[i].position);
    }
}

}  // namespace Vunel::BaseLib::Framework
