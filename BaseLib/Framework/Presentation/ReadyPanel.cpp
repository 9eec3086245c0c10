/*
 * Runs the base panel's setup, then subscribes an empty press handler.
 */
#include "BaseLib/Framework/Presentation/ReadyPanel.h"

namespace Vunel::BaseLib::Framework {

void ReadyPanel::Awake() {
    // Comes first, so the base setup happens even without a pointer source.
    StatePanel::Awake();
    if (Framework::CanvasPointerEvent* source = CanvasPointerEvent.Get())
        source->Down.Add(this, &ReadyPanel::CanvasPointerEvent_Down);
}

void ReadyPanel::CanvasPointerEvent_Down(Engine::Vector2, Engine::Vector2, Engine::PointerEventData*) {}

}  // namespace Vunel::BaseLib::Framework
