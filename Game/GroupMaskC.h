#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Vunel::Game {

// The reveal mask that slides down over a group's frame at level start: one row mask per row
// but the top, moved from above the group down to its lowest row over 1.5 s.
class GroupMaskC final : public Engine::Behaviour {
public:
    static constexpr float c_Offset = 1.5f;
    static constexpr float c_RectMaskMoveOffset = 0.5f;

    Engine::Ref<Engine::Transform> FilletMaskTrans;
    Engine::Ref<Engine::Transform> RectMaskTrans;
    // The copies of the row mask are built from this (the engine clones no live objects).
    Engine::Prefab<Engine::SpriteMask> RectMaskTemplate;

    // count > 1 only.
    void SetBlockCount(int count, Engine::SpriteRenderer* groupSpriteRenderer);
    void Init();
    void Move();

private:
    int m_GroupBlockCount = 0;
    Engine::Ref<Engine::SpriteRenderer> m_GroupSpriteRenderer;
};

}  // namespace Vunel::Game
