#include "Game/Autoplay.h"

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Game/LevelC.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "Game/Screens/TapOperationGuide.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;
using Framework::GameState;

void Autoplay::Update() {
    auto& info = Framework::GameStateInfo::GetSingleton();
    switch (info.GetState()) {
        case GameState::Initialized:
        case GameState::Upgrade:
            info.Update(GameState::Restart);
            return;
        case GameState::Lost:
            info.Update(GameState::Over);
            return;
        case GameState::Ready:
            m_LevelPressCount = 0;
            return;
        case GameState::Playing:
            break;
        default:
            return;
    }
    if (TapOperationGuide* guide = TapOperationGuide::GetSingleton(); guide && guide->IsShown()) guide->Close();
    if (Shared::s_SwimlaneGroupAim == Shared::c_UnreachableAim && m_LevelPressCount >= c_EndlessLevelPresses) return;
    const LevelC* level = Level.Get();
    if (level && level->GetModel() && level->GetModel()->CanRelayNow()) Press();
}

void Autoplay::Press() {
    ++m_PressCount;
    ++m_LevelPressCount;
    if (BaseLib::Framework::CanvasPointerEvent* pointer = Pointer.Get()) {
        pointer->Down.Raise({}, {}, nullptr);
    } else if (LevelC* level = Level.Get(); level && level->GetModel()) {
        level->GetModel()->HandlePointerDown();
    }
}

}  // namespace Vunel::Game
