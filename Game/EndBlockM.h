#pragma once

#include "Engine/Core/Event.h"
#include "Game/BlockM.h"

namespace Vunel::Game {

// The top block: hidden until 0.2 s after the fire reaches its row; raises Burned when its
// shake ends, which starts the group's finale.
class EndBlockM final : public BlockM {
public:
    Engine::Event<> Burned{"EndBlockM.Burned"};

    explicit EndBlockM(Engine::Transform* controllerTrans) : BlockM(controllerTrans) {}

    void Ignite(int offset) override;
    void OnBurnBegin() override;
    void OnIgniteCompleted() override { Burned.Raise(); }
};

}  // namespace Vunel::Game
