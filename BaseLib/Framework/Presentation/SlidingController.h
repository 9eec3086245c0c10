/*
 * Declares a component that hooks itself to a pointer source on waking and then offers the stored
 * positions through plain getters.
 */
#pragma once

#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"

namespace Vunel::BaseLib::Framework {

// Records the world positions of one press of its pointer source: down, latest move, up.
class SlidingController : public Engine::Behaviour {
public:
    Engine::Ref<Framework::CanvasPointerEvent> CanvasPointerEvent;

    // The source must be set before waking, since InitEvents subscribes nothing when the reference
    // is empty.
    void Awake() override { InitEvents(); }
    void InitEvents();

    Engine::Vector2 GetDownPos() const { return m_DownPos; }
    Engine::Vector2 GetMovePos() const { return m_MovePos; }
    Engine::Vector2 GetUpPos() const { return m_UpPos; }

private:
    void UIPointerEvent_Down(Engine::Vector2 screenPos, Engine::Vector2 orthoPos, Engine::PointerEventData* data);
    void CanvasPointerEvent_Move(Engine::Vector2 screenPos, Engine::Vector2 orthoPos, Engine::PointerEventData* data);
    void UIPointerEvent_Up(Engine::Vector2 screenPos, Engine::Vector2 orthoPos, Engine::PointerEventData* data);

    // A new press overwrites only m_DownPos; the other two keep their earlier values until the
    // next move or up event.
    Engine::Vector2 m_DownPos;
    Engine::Vector2 m_MovePos;
    Engine::Vector2 m_UpPos;
};

}  // namespace Vunel::BaseLib::Framework
