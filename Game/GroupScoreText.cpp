/*
 * Plays a scale shake on the score pop and destroys its object when the shake completes; Start
 * first sets sorting order 4 on the renderer, if there is one.
 */
#include "Game/GroupScoreText.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::Game {

void GroupScoreText::Start() {
    if (Engine::Renderer* renderer = MeshRenderer.Get()) renderer->SetSortingOrder(4);
    CreateSequence();
}

void GroupScoreText::CreateSequence() {
    Engine::GameObject* self = GetGameObject();
    Engine::Tweens::ShakeScale(GetTransform(), 0.2f, {Strength, Strength, Strength}, Vibrato, 90.0f, true)
        .OnComplete([self] { Engine::Object::Destroy(self); });
}

}  // namespace Vunel::Game
