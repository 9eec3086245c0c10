#pragma once

namespace Engine {

class PointerEventData;

// Interfaces a component implements to receive pointer events from the event system. A
// component receives them only while it is active and enabled (when it is a Behaviour). The
// data is never null when the event system calls; direct calls may pass null.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData* eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData* eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData* eventData) = 0;
};

}  // namespace Engine
