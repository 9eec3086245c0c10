#pragma once

#include <vector>

#include "BaseLib/Framework/App/GameState.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {

class UIControl;

// A screen of the game: a UI panel the UI canvas shows exactly in the states GameStates lists
// (scene data; only None by default, which the canvas never shows). The canvas registers it
// when the canvas wakes, so a panel must lie below the canvas by then.
//
// Awake takes every UIControl below the panel (inactive ones included); each OnEnable shows each
// control exactly when its CanShow() is true at that moment. A panel that starts inactive wakes
// at its first activation, just before that first enable.
class StatePanel : public Engine::Behaviour {
public:
    std::vector<GameState> GameStates{GameState::None};

    void Awake() override;
    void OnEnable() override;

    void FindAllControls();
    void ShowContorls();

    const std::vector<Engine::Ref<UIControl>>& GetControls() const { return m_Contorls; }

private:
    std::vector<Engine::Ref<UIControl>> m_Contorls;
};

}  // namespace Vunel::BaseLib::Framework
