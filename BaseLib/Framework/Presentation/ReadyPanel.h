#pragma once

#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {

// The ready screen. Besides taking its controls, it listens to presses of its pointer source
// (scene data, optional) with a handler that does nothing yet; the handler is bound to the
// panel, so the source drops it once the panel is destroyed.
class ReadyPanel : public StatePanel {
public:
    Engine::Ref<Framework::CanvasPointerEvent> CanvasPointerEvent;

    void Awake() override;

private:
    void CanvasPointerEvent_Down(Engine::Vector2 screenPos, Engine::Vector2 orthoPos, Engine::PointerEventData* data);
};

}  // namespace Vunel::BaseLib::Framework
