/*
 * Keeps a list of entries, each pairing an event id with a callback, and raises the matching ones
 * when a pointer event arrives.
 */
#include "Engine/UI/EventTrigger.h"

namespace Engine {

EventTrigger* EventTrigger::GetOrAdd(GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (EventTrigger* t = gameObject->GetComponent<EventTrigger>()) return t;
    return gameObject->AddComponent<EventTrigger>();
}

// Each entry has its own allocation, so the returned reference stays valid as more are added.
EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
    m_Triggers.push_back(std::make_unique<Entry>());
    m_Triggers.back()->eventID = eventID;
    return *m_Triggers.back();
}

EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType eventID) {
    for (auto& e : m_Triggers)
        if (e->eventID == eventID) return e.get();
    return nullptr;
}

void EventTrigger::Run(EventTriggerType id, PointerEventData* eventData) {
    // By index: a callback may add entries (the vector may grow; entries themselves stay put).
    const std::size_t count = m_Triggers.size();
    // With the count fixed beforehand, an entry added by a callback first runs at the next event,
    // not during this one.
    for (std::size_t i = 0; i < count && i < m_Triggers.size(); ++i)
        if (m_Triggers[i]->eventID == id) m_Triggers[i]->callback.Raise(eventData);
}

}  // namespace Engine
