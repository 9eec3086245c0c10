#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Vunel::Game {

// The lane's band on the play field: a sliced strip on a child of the lane, as wide as the
// lane (less a gap to its neighbours) and reaching from just below row 0 to above the view,
// however far the camera has climbed. Hidden until it has been sized once.
class LaneStrip final : public Engine::Behaviour {
public:
    static constexpr float c_MaxGap = 0.12f;      // each side, between neighbouring strips
    static constexpr float c_BottomMargin = 0.12f;  // below the lower edge of row 0
    static constexpr float c_Overshoot = 1.0f;      // beyond the view, so a lagging frame never shows an end

    Engine::Ref<Engine::SpriteRenderer> Renderer;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Vunel::Game
