/*
 * Attaches plain callbacks to the pointer triggers and toggles of UI elements. The Bind overloads
 * check their arguments, find or create the trigger on the element's object and pass on to
 * AddEventTrigger, which wraps the action in a listener that drops the event data. Where an action
 * receives its element, the listener holds that element by Ref and looks it up at the time of the
 * event.
 */
#include "BaseLib/Framework/Presentation/EventTriggerEx.h"

#include <utility>

#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {

void EventTriggerEx::Bind(Engine::Selectable* selectable, Engine::EventTriggerType triggerType,
                          std::function<void()> action) {
    // Tested here because the next line calls a method on it; an empty action is left to the
    // overload called below.
    if (!selectable) return;
    Bind(selectable->GetGameObject(), triggerType, std::move(action));
}

void EventTriggerEx::Bind(Engine::GameObject* gameObject, Engine::EventTriggerType triggerType,
                          std::function<void()> action) {
    // Checked before the trigger is fetched, so a refused call does not add a trigger to the
    // object.
    if (!gameObject || !action) return;
    AddEventTrigger(GetEventTrigger(gameObject), triggerType, std::move(action));
}

void EventTriggerEx::Bind(Engine::Selectable* selectable, Engine::EventTriggerType triggerType,
                          std::function<void(Engine::Selectable*)> action) {
    // An empty std::function has to be refused at binding: calling it later would throw
    // std::bad_function_call.
    if (!selectable || !action) return;
    AddEventTrigger(GetEventTrigger(selectable->GetGameObject()), triggerType, std::move(action), selectable);
}

Engine::EventTrigger* EventTriggerEx::GetEventTrigger(Engine::GameObject* gameObject) {
    return Engine::EventTrigger::GetOrAdd(gameObject);
}

void EventTriggerEx::AddEventTrigger(Engine::EventTrigger* trigger, Engine::EventTriggerType triggerType,
                                     std::function<void()> action) {
    if (!trigger || !action) return;
    trigger->AddEntry(triggerType).callback.Add(
        [action = std::move(action)](Engine::PointerEventData*) { action(); });
}

void EventTriggerEx::AddEventTrigger(Engine::EventTrigger* trigger, Engine::EventTriggerType triggerType,
                                     std::function<void(Engine::Selectable*)> action, Engine::Selectable* selectable) {
    if (!trigger || !action || !selectable) return;
    // The element is on the trigger's own object, but may be destroyed on its own before it.
    trigger->AddEntry(triggerType).callback.Add(
        [action = std::move(action), element = Engine::Ref<Engine::Selectable>(selectable)](Engine::PointerEventData*) {
            if (Engine::Selectable* live = element.Get()) action(live);
        });
}

void ToggleEx::Bind(Engine::Toggle* toggle, std::function<void(bool)> action) {
    if (!toggle || !action) return;
    // The toggle is held by Ref, not by a strong pointer or a raw one, and the event's own bool is
    // ignored: if an earlier listener has already flipped the toggle back, the action gets the
    // newer state.
    toggle->onValueChanged.Add([action = std::move(action), t = Engine::Ref<Engine::Toggle>(toggle)](bool) {
        if (Engine::Toggle* live = t.Get()) action(live->GetIsOn());
    });
}

}  // namespace Vunel::BaseLib::Framework
