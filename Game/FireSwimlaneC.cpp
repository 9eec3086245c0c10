/*
 * Creates the lane's model once and, on disposal, kills tweens targeting the lane before
 * destroying its object, since their callbacks use the model.
 */
#include "Game/FireSwimlaneC.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenManager.h"

namespace Vunel::Game {

void FireSwimlaneC::InitModel() {
    if (!b_Model) b_Model = std::make_unique<FireSwimlaneM>(this, GetTransform());
}

void FireSwimlaneC::Dispose() {
    Engine::TweenManager::KillByTarget(GetTransform());
    Engine::Object::Destroy(GetGameObject());
}

}  // namespace Vunel::Game
