#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"

namespace Vunel::Game {

// The score pop shown where a group ignites: a short scale shake, then it destroys itself.
class GroupScoreText final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Renderer> MeshRenderer;
    float Strength = 1.0f;
    int Vibrato = 100;

    void Start() override;

    void SetScore() { CreateSequence(); }

private:
    void CreateSequence();
};

}  // namespace Vunel::Game
