#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Vunel::Game {

inline namespace Screens {
class UnpackPanel;
}

// The end screen's gift box, drawn apart from the unpack panel that animates it: the panel is
// hidden the moment its picture has landed, and a box that went with it would vanish in one
// frame. The box follows the panel instead: it pops up when the panel shows and shrinks away
// once the panel has gone, while the buttons come back in its place.
class GiftBoxStage final : public Engine::Behaviour {
public:
    static constexpr float c_PopSeconds = 0.2f;
    static constexpr float c_LeaveSeconds = 0.35f;

    Engine::Ref<UnpackPanel> Panel;
    Engine::Ref<Engine::Transform> Box;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { m_Tween.Kill(); }
    void LateUpdate() override;

private:
    bool PanelShown() const;

    bool m_WasShown = false;
    Engine::Tween m_Tween;
};

}  // namespace Vunel::Game
