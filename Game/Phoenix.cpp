/*
 * Shakes the transform's scale in a loop that never ends by itself, so OnDestroy kills the tweens
 * on that transform.
 */
#include "Game/Phoenix.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::Game {

void Phoenix::OnDestroy() { Engine::TweenManager::KillByTarget(GetTransform()); }

void Phoenix::StartTween() {
    Engine::Tweens::ShakeScale(GetTransform(), 0.4f, {0.55f, 0.5f, 0.0f}, 10, 90.0f, true)
        .SetLoops(-1, Engine::LoopType::Restart);
}

}  // namespace Vunel::Game
