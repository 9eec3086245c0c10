/*
 * Prepares and plays the reveal of a group's frame. SetBlockCount stores the row count and frame,
 * then Init builds the row masks, hangs the mask object above the frame and calls Move for the
 * downward tween.
 */
#include "Game/GroupMaskC.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::Game {

void GroupMaskC::SetBlockCount(int count, Engine::SpriteRenderer* groupSpriteRenderer) {
    if (count <= 1) return;
    m_GroupBlockCount = count;
    m_GroupSpriteRenderer = groupSpriteRenderer;
    Init();
}

void GroupMaskC::Init() {
    Engine::SpriteRenderer* frame = m_GroupSpriteRenderer.Get();
    if (!RectMaskTrans || !frame || m_GroupBlockCount <= 1) return;
    if (!frame->GetComponent<Engine::SortingGroup>()) frame->GetGameObject()->AddComponent<Engine::SortingGroup>();
    // Four blocks give three copies, at local y 0, 1 and 2.
    for (int i = 0; i <= m_GroupBlockCount - 2; ++i) {
        if (Engine::SpriteMask* row = Engine::Instantiate(RectMaskTemplate, GetTransform()))
            row->GetTransform()->SetLocalPosition({0.0f, static_cast<float>(i), 0.0f});
    }
    GetTransform()->SetParent(frame->GetTransform());
    GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
    Engine::Vector3 pos = GetTransform()->GetPosition();
    // Measured from the frame's position: four blocks start the mask 1.5 + 3 = 4.5 above it.
    pos.y += c_Offset + (m_GroupBlockCount + 2) * 0.5f;
    GetTransform()->SetPosition(pos);
    Move();
}

void GroupMaskC::Move() {
    Engine::Transform* rect = RectMaskTrans.Get();
    Engine::SpriteRenderer* frame = m_GroupSpriteRenderer.Get();
    if (!rect || !frame) return;
    const float maskY = GetTransform()->GetPosition().y;
    // The first difference is the mask's height above RectMaskTrans, so the tween brings that row,
    // not the mask's own origin, to the target. With four blocks it ends 1.5 below the frame's
    // position.
    const float endY = maskY - rect->GetPosition().y +
                       (frame->GetTransform()->GetPosition().y - m_GroupBlockCount * 0.5f) + c_RectMaskMoveOffset;
    Engine::Tweens::MoveY(GetTransform(), endY, 1.5f).SetEase(Engine::Ease::InOutSine);
}

}  // namespace Vunel::Game
