#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// Removes its own scene object Duration seconds (game time) after it becomes active: destroys
// it, or only deactivates it when IsDestory is false (a reusable toast: set Duration again, then
// activate). Stopping being active (disabled, deactivated, destroyed) cancels the pending
// recycle and sets Duration back to 0.
class RecycleSelf : public Engine::Behaviour {
public:
    bool IsDestory = true;

    void OnEnable() override;
    void OnDisable() override;

    float GetDuration() const { return m_Duration; }
    // Stores the delay and turns the component on when it is off, which schedules the recycle
    // if the object is active. A recycle already pending keeps its schedule.
    void SetDuration(float duration);
    // Turns the component off: no recycle, Duration 0.
    void Cancel() { SetEnabled(false); }

    // The scheduled step (invoked by the delay).
    void Recycle();

private:
    float m_Duration = 0.0f;
};

}  // namespace Vunel::BaseLib::Framework
