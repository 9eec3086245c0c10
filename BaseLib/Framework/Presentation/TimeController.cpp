/*
 * Stamps the local time at each press and release and raises the difference in milliseconds,
 * provided the game is in play at the release.
 */
#include "BaseLib/Framework/Presentation/TimeController.h"

#include <chrono>

#include "BaseLib/Framework/App/GameStateInfo.h"

namespace Vunel::BaseLib::Framework {

// Both times start equal, so a release without an earlier press measures from construction.
TimeController::TimeController() : m_DownTime(LocalNow()), m_UpTime(m_DownTime) {}

Engine::WallClock::TimePoint TimeController::LocalNow() {
    const Engine::WallClock& clock = Engine::WallClock::Current();
    const auto utc = clock.UtcNow();
    return utc + std::chrono::seconds(clock.UtcOffsetSeconds(utc));
}

void TimeController::Awake() {
    Framework::CanvasPointerEvent* source = CanvasPointerEvent.Get();
    if (!source) return;
    source->Down.Add(this, &TimeController::OnDown);
    source->Up.Add(this, &TimeController::OnUp);
}

void TimeController::OnDown(Engine::Vector2, Engine::Vector2, Engine::PointerEventData*) { m_DownTime = LocalNow(); }

void TimeController::OnUp(Engine::Vector2, Engine::Vector2, Engine::PointerEventData*) {
    m_UpTime = LocalNow();
    // Only the state at release counts, so a press begun in another state is still measured.
    if (GameStateInfo::GetSingleton().GetState() != GameState::Playing) return;
    // A press held for 1.25 seconds gives 1250.0.
    const std::chrono::duration<float, std::milli> held = m_UpTime - m_DownTime;
    Elapsed.Raise(held.count());
}

}  // namespace Vunel::BaseLib::Framework
