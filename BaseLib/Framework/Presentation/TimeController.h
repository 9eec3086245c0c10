#pragma once

#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/WallClock.h"

namespace Vunel::BaseLib::Framework {

// Measures presses during play: on every release while the game state is Playing, Elapsed gets
// the time since the latest press in milliseconds (local wall-clock time, fractions kept).
class TimeController : public Engine::Behaviour {
public:
    Engine::Ref<Framework::CanvasPointerEvent> CanvasPointerEvent;
    Engine::Event<float> Elapsed{"TimeController.Elapsed"};

    TimeController();
    void Awake() override;

private:
    void OnDown(Engine::Vector2 screenPos, Engine::Vector2 orthoPos, Engine::PointerEventData* data);
    void OnUp(Engine::Vector2 screenPos, Engine::Vector2 orthoPos, Engine::PointerEventData* data);
    static Engine::WallClock::TimePoint LocalNow();

    Engine::WallClock::TimePoint m_DownTime;
    Engine::WallClock::TimePoint m_UpTime;
};

}  // namespace Vunel::BaseLib::Framework
