#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"

namespace Vunel::Game {

// A logo or text that slides in each time it is shown: from local x = EndX (local y with IsY)
// back to its place over 0.4 s. Its place is the local position it had when it woke, so a
// re-show in mid-slide does not shift it.
class LogoTextMove final : public Engine::Behaviour {
public:
    static constexpr float c_Duration = 0.4f;

    bool IsY = false;
    float EndX = 600.0f;
    Engine::Ease Ease = Engine::Ease::InQuad;

    void Awake() override;
    void OnEnable() override;

    void Move();

private:
    Engine::Vector3 m_HomeLocalPos;
    Engine::Tween m_Tween;
};

}  // namespace Vunel::Game
