#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

enum class EventTriggerType { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

// Runs the callbacks of its entries whose event id matches. It handles every pointer event
// kind whether or not an entry asks for it, so a press on its object stops here (and the
// release, which follows the press, reaches it): a popup element with only a pointer-up entry
// still takes both the press and the release. Entries run in the order they were added;
// duplicates are kept.
class EventTrigger final : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler,
                           public IPointerClickHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        Event<PointerEventData*> callback{"EventTrigger.Entry"};
    };

    // The object's trigger, added when missing; null for a null object.
    static EventTrigger* GetOrAdd(GameObject* gameObject);

    // A new entry at the end of the list.
    Entry& AddEntry(EventTriggerType eventID);
    // The first entry of that id, or null.
    Entry* FindEntry(EventTriggerType eventID);
    const std::vector<std::unique_ptr<Entry>>& GetTriggers() const { return m_Triggers; }

    void OnPointerDown(PointerEventData* eventData) override { Run(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData* eventData) override { Run(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData* eventData) override { Run(EventTriggerType::PointerClick, eventData); }

private:
    void Run(EventTriggerType id, PointerEventData* eventData);

    std::vector<std::unique_ptr<Entry>> m_Triggers;
};

}  // namespace Engine
