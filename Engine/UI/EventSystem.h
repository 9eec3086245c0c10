#pragma once

#include <span>
#include <vector>

#include "Engine/Core/Transform.h"
#include "Engine/Input/PointerEvent.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Routes pointer events to UI components.
//
// - A press goes to the topmost raycast-target graphic under the pointer (canvases by layer,
//   then hierarchy order, later on top), then up its parent chain to the first object with an
//   active pointer-down handler: every such handler on that object runs, and the press stops
//   there (a button consumes it before a full-screen handler on the canvas). When no object
//   handles pointer-down, the first click handler up the chain takes the press.
// - The release goes to the object that took the press (pointer-up), wherever the pointer is;
//   a click follows when the release is over that same object's click-handling chain.
// - Each pointer (mouse 0, fingers by id) has its own data, so presses of several fingers
//   overlap freely.
// Handler exceptions are caught and logged; the other handlers still run.
class EventSystem {
public:
    // Lays out the canvases, then handles the events in order (the frame's input step).
    static void Process(std::span<const PointerEvent> events);
    static void ProcessEvent(const PointerEvent& event);

    // The topmost raycast target under a screen point (invalid result when none).
    static RaycastResult Raycast(Vector2 screenPoint);
    // Every raycast target under the point, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);

    // The data of a pointer (created on first use).
    static PointerEventData& GetPointerData(int pointerId);

    // The first object from `start` up the parent chain with an active handler of the kind.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start);
    // Runs every active handler of the kind on `target`; returns whether there was one.
    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data);
    // Execute on the first object up the chain that has a handler; returns that object.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data);

private:
    static bool CanHandle(Component* component);
    static void Call(IPointerDownHandler* h, PointerEventData& d);
    static void Call(IPointerUpHandler* h, PointerEventData& d);
    static void Call(IPointerClickHandler* h, PointerEventData& d);
};

template <class Handler>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go;) {
        for (int i = 0; i < go->GetComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (dynamic_cast<Handler*>(c) && CanHandle(c)) return go;
        }
        Transform* parent = go->GetTransform()->GetParent();
        go = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler>
bool EventSystem::Execute(GameObject* target, PointerEventData& data) {
    if (!target) return false;
    // Collected first: a handler may add or remove components.
    std::vector<Ref<Component>> handlers;
    for (int i = 0; i < target->GetComponentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (dynamic_cast<Handler*>(c) && CanHandle(c)) handlers.emplace_back(c);
    }
    for (const Ref<Component>& ref : handlers)
        if (Component* c = ref.Get(); c && CanHandle(c)) Call(dynamic_cast<Handler*>(c), data);
    return !handlers.empty();
}

template <class Handler>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventData& data) {
    GameObject* target = GetEventHandler<Handler>(start);
    Execute<Handler>(target, data);
    return target;
}

}  // namespace Engine
