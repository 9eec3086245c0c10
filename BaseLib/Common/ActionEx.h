#pragma once

namespace Vunel::BaseLib::Common::ActionEx {

// Adds owner's method to an event (an Engine::Event or anything with the same Add) unless an
// equal handler, same owner and same method, is already there; a null owner or method changes
// nothing. Works for handlers of any arity.
template <class Event, class Owner, class R, class... Args>
void Register(Event& event, Owner* owner, R (Owner::*method)(Args...)) {
    if (!owner || !method) return;
    event.Add(owner, method);  // the event itself refuses a duplicate
}

// Whether an equal handler is registered; needs an event that can be asked (Contains).
template <class Event, class Owner, class R, class... Args>
    requires requires(const Event& e, Owner* o, R (Owner::*m)(Args...)) { e.Contains(o, m); }
bool Exists(const Event& event, Owner* owner, R (Owner::*method)(Args...)) {
    return owner && method && event.Contains(owner, method);
}

}  // namespace Vunel::BaseLib::Common::ActionEx
