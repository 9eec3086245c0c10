#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// A control on a state panel (an ad, reward or promotion button) that decides whether it shows.
// Its panel asks each time the panel is enabled; CanShow may be called on a control whose object
// is inactive and that has not woken yet, so it must not rely on Awake.
class UIControl : public Engine::Behaviour {
public:
    virtual bool CanShow() = 0;

    // Activates the control's object exactly when CanShow() is true now.
    void Show();

protected:
    UIControl() = default;
};

// A control that always shows: nothing ever marks it as prompted.
class Prompt : public UIControl {
public:
    bool CanShow() override { return !m_HasPrompted; }

private:
    bool m_HasPrompted = false;
};

}  // namespace Vunel::BaseLib::Framework
