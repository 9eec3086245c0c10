#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/UI/EventHandlers.h"

namespace Vunel::Game {

// Lifts the boot screen once its animation has played one loop, or at once when the player taps
// it, so the start screen under it can be used. It stays lifted: its states never come again.
class BootCurtain final : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    static constexpr float c_ShowSeconds = 3.2f;  // one loop of the boot animation

    void OnEnable() override { Invoke(&BootCurtain::Lift, c_ShowSeconds); }
    void OnPointerDown(Engine::PointerEventData*) override { Lift(); }

    void Lift() { GetGameObject()->SetActive(false); }
};

}  // namespace Vunel::Game
