#pragma once

#include "BaseLib/Framework/App/Generic/Controller.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Game/LevelM.h"
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"

namespace Vunel::Game {

// The level's scene controller: forwards the game states and the full-screen press to LevelM
// and checks the tutorial hints every frame. Create it after the UI canvas, so the aim panels
// see each state before the level acts on it.
class LevelC final : public BaseLib::Framework::Generic::GameStateRoleController<LevelM> {
public:
    Engine::Ref<Engine::Transform> FireSwimlanesTrans;
    Engine::Ref<BaseLib::Framework::CanvasPointerEvent> CanvasPointerEvent;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void InitModel() override;

    LevelM* GetModel() const { return b_Model.get(); }

private:
    void InitEvents();
    void CanvasPointerEvent_Down(Engine::Vector2 screenPos, Engine::Vector2 orthographicPos,
                                 Engine::PointerEventData* eventData);
};

}  // namespace Vunel::Game
