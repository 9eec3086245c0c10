/*
 * Awake records the home position, and each enable replaces the running slide with a new one that
 * starts at EndX and ends at home.
 */
#include "Game/Screens/LogoTextMove.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::Game {

void LogoTextMove::Awake() { m_HomeLocalPos = GetTransform()->GetLocalPosition(); }

void LogoTextMove::OnEnable() { Move(); }

void LogoTextMove::Move() {
    m_Tween.Kill();
    Engine::Transform* t = GetTransform();
    // A from-mode tween ends where it finds the object, so home is restored first; a slide cut off
    // at 300 would otherwise end at 300.
    t->SetLocalPosition(m_HomeLocalPos);
    m_Tween = (IsY ? Engine::Tweens::LocalMoveY(t, EndX, c_Duration) : Engine::Tweens::LocalMoveX(t, EndX, c_Duration))
                  .SetFrom()
                  .SetEase(Ease);
}

}  // namespace Vunel::Game
