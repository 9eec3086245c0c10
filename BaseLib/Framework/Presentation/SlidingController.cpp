/*
 * Subscribes to a pointer source's down, move and up events and keeps the second vector each one
 * delivers, ignoring the first vector and the event data.
 */
#include "BaseLib/Framework/Presentation/SlidingController.h"

namespace Vunel::BaseLib::Framework {

// Owner-bound handlers: the source drops them once this component is destroyed.
void SlidingController::InitEvents() {
    // The Framework:: qualifier is needed because the member CanvasPointerEvent hides the type of
    // the same name inside this class.
    Framework::CanvasPointerEvent* source = CanvasPointerEvent.Get();
    if (!source) return;
    source->Down.Add(this, &SlidingController::UIPointerEvent_Down);
    source->Move.Add(this, &SlidingController::CanvasPointerEvent_Move);
    source->Up.Add(this, &SlidingController::UIPointerEvent_Up);
}

void SlidingController::UIPointerEvent_Down(Engine::Vector2, Engine::Vector2 orthoPos, Engine::PointerEventData*) {
    m_DownPos = orthoPos;
}

void SlidingController::CanvasPointerEvent_Move(Engine::Vector2, Engine::Vector2 orthoPos, Engine::PointerEventData*) {
    m_MovePos = orthoPos;
}

void SlidingController::UIPointerEvent_Up(Engine::Vector2, Engine::Vector2 orthoPos, Engine::PointerEventData*) {
    m_UpPos = orthoPos;
}

}  // namespace Vunel::BaseLib::Framework
