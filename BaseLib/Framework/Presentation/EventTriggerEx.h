#pragma once

#include <functional>

#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Selectable.h"

namespace Vunel::BaseLib::Framework {

// Appends actions to the pointer triggers of UI elements. Every call adds a new entry, so binding
// one action twice runs it twice. A null argument makes the call do nothing.
//
// The actions outlive nothing by themselves: an action that reaches another object must hold it
// by Ref (or a weak pointer) and test it, since the trigger keeps the action as long as it lives.
class EventTriggerEx {
public:
    static void Bind(Engine::Selectable* selectable, Engine::EventTriggerType triggerType, std::function<void()> action);
    static void Bind(Engine::GameObject* gameObject, Engine::EventTriggerType triggerType, std::function<void()> action);
    static void Bind(Engine::Selectable* selectable, Engine::EventTriggerType triggerType,
                     std::function<void(Engine::Selectable*)> action);
    // The object's trigger, added when missing; null for a null object.
    static Engine::EventTrigger* GetEventTrigger(Engine::GameObject* gameObject);
    static void AddEventTrigger(Engine::EventTrigger* trigger, Engine::EventTriggerType triggerType,
                                std::function<void()> action);
    static void AddEventTrigger(Engine::EventTrigger* trigger, Engine::EventTriggerType triggerType,
                                std::function<void(Engine::Selectable*)> action, Engine::Selectable* selectable);
};

// Binds an action to a toggle: it runs on every value change with the toggle's on-state read at
// that moment (not the event's argument). The listener dies with the toggle.
class ToggleEx {
public:
    static void Bind(Engine::Toggle* toggle, std::function<void(bool)> action);
};

}  // namespace Vunel::BaseLib::Framework
