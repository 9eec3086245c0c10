#pragma once

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/Generic/Controller.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Game/BurningState.h"

namespace Vunel::Game {

// The controller of a block: builds its model when created and destroys its scene object when
// its generator's collection releases it.
template <class T>
class BlockC : public BaseLib::Framework::Generic::RoleController<T>, public BaseLib::Common::IDisposable {
public:
    Engine::Ref<Engine::SpriteRenderer> SpriteRenderer;

    void Awake() override { InitModel(); }
    void InitModel() override = 0;

    // Kills the block's pending tweens with it: a released block must run no step late.
    void Dispose() override {
        Engine::TweenManager::KillByTarget(this->GetTransform());
        Engine::Object::Destroy(this->GetGameObject());
    }

    int GetElevation() const { return this->b_Model ? this->b_Model->Elevation : 0; }
    void SetElevation(int elevation) {
        if (this->b_Model) this->b_Model->SetElevation(elevation);
    }
    Game::BurningState GetBurningState() const {
        return this->b_Model ? this->b_Model->BurningState : Game::BurningState::WaitingToBurn;
    }
    void Ignite(int offset) {
        if (this->b_Model) this->b_Model->Ignite(offset);
    }
    T* GetModel() const { return this->b_Model.get(); }
};

}  // namespace Vunel::Game
