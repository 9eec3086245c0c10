/*
 * The component side of a fuse block: it holds the scene references the model is built from and
 * forwards requests to that model. InitModel has to run first, because until then the forwarded
 * calls do nothing, a callback given to SetIgnitedEvent is dropped and GetWrongChance answers 0.
 */
#pragma once

#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Game/BlockC.h"
#include "Game/FuseBlockM.h"

namespace Vunel::Game {

class CountdownNumber;
class Phoenix;

class FuseBlockC final : public BlockC<FuseBlockM> {
public:
    Engine::Prefab<CountdownNumber> CountdownNumberTemplate;
    // Held inactive in the template; activated when the fuse ignites.
    Engine::Ref<Engine::GameObject> FireParticleSystem;
    Engine::Ref<Vunel::Game::Phoenix> Phoenix;

    void InitModel() override;

    void StartCountdown() {
        if (b_Model) b_Model->StartCountdown();
    }
    // The callback is dropped once owner is destroyed.
    void SetIgnitedEvent(Engine::Object* owner, std::function<void()> callback) {
        if (callback && b_Model) b_Model->Ignited.Add(owner, std::move(callback));
    }
    // Works without a model because the event is static. An empty callback registers nothing and
    // yields a default token.
    static Engine::EventToken SetBlockBurnedEvent(std::function<void()> callback) {
        return callback ? FuseBlockM::BlockBurned.Add(std::move(callback)) : Engine::EventToken{};
    }
    void EnableParticleSystem() {
        if (b_Model) b_Model->EnableParticleSystem();
    }
    int GetWrongChance() const { return b_Model ? b_Model->WrongChance : 0; }
    void ConsumeWrongChance() {
        if (b_Model) b_Model->ConsumeWrongChance();
    }
};

}  // namespace Vunel::Game
