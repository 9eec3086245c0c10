#pragma once

#include <functional>

#include "Game/BlockC.h"
#include "Game/EndBlockM.h"

namespace Vunel::Game {

class EndBlockC final : public BlockC<EndBlockM> {
public:
    void InitModel() override {
        if (!b_Model) b_Model = std::make_unique<EndBlockM>(GetTransform());
    }
    // The callback is dropped once owner is destroyed.
    void SetBurnedEvent(Engine::Object* owner, std::function<void()> callback) {
        if (callback && b_Model) b_Model->Burned.Add(owner, std::move(callback));
    }
};

}  // namespace Vunel::Game
