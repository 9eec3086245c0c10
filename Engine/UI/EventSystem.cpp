/*
 * Turns pointer events into calls on UI components. A batch first updates the canvases; each event
 * then refreshes its pointer's record, raycasts through the canvas layers from the top down and
 * looks for handlers on the hit object and its ancestors. Down stores the press target in the
 * record and Up reads it back, so both must carry the same pointer id. Calling ProcessEvent
 * directly skips the canvas update.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>
#include <memory>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasLayers.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIState.h"

namespace Engine {

namespace {

// Visits hits from the topmost down until `onHit` returns false; the result tells whether it was
// stopped that way. `onHit` must not collect the layers again, because the loop iterates over the
// shared list.
template <class F>
bool RaycastVisit(Vector2 p, F&& onHit) {
    const std::vector<const CanvasLayer*>& layers = CollectCanvasLayers();
    // Layers and their graphics are stored in drawing order, so both are walked backwards to meet
    // the topmost first.
    for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
        const CanvasLayer& layer = **l;
        // A camera canvas takes only presses inside its camera's viewport; an overlay covers
        // the letterbox bars too.
        if (layer.camera && layer.mode == RenderMode::ScreenSpaceCamera) {
            const Rect view = layer.camera->GetPixelRect();
            if (p.x < view.GetXMin() || p.x > view.GetXMax() || p.y < view.GetYMin() || p.y > view.GetYMax()) continue;
        }
        for (auto g = layer.graphics.rbegin(); g != layer.graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->GetRaycastTarget() || !graphic->HitTest(p, layer.camera)) continue;
            if (!onHit(RaycastResult{graphic->GetGameObject(), graphic, layer.camera, p})) return true;
        }
    }
    return false;
}

}  // namespace

// A component that is not a Behaviour has no enabled state, so its object being active is enough.
bool EventSystem::CanHandle(Component* component) {
    if (!component->GetGameObject()->IsActiveInHierarchy()) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

void EventSystem::Call(IPointerDownHandler* h, PointerEventData& d) {
    CatchAndLog("OnPointerDown", [&] { h->OnPointerDown(&d); });
}
void EventSystem::Call(IPointerUpHandler* h, PointerEventData& d) {
    CatchAndLog("OnPointerUp", [&] { h->OnPointerUp(&d); });
}
void EventSystem::Call(IPointerClickHandler* h, PointerEventData& d) {
    CatchAndLog("OnPointerClick", [&] { h->OnPointerClick(&d); });
}

// Returning false from the callback ends the walk at the first hit; without a hit the default
// result is returned.
RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    RaycastResult top;
    RaycastVisit(screenPoint, [&](const RaycastResult& r) {
        top = r;
        return false;
    });
    return top;
}

// Hits are appended, so whatever `out` already holds stays in front of them.
void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    RaycastVisit(screenPoint, [&](const RaycastResult& r) {
        out.push_back(r);
        return true;
    });
}

// Records are held by pointer, so a returned reference survives the list growing when another
// pointer id first appears.
PointerEventData& EventSystem::GetPointerData(int pointerId) {
    auto& pointers = UIState::Get().pointers;
    for (auto& p : pointers)
        if (p->pointerId == pointerId) return *p;
    pointers.push_back(std::make_unique<PointerEventData>());
    pointers.back()->pointerId = pointerId;
    return *pointers.back();
}

void EventSystem::Process(std::span<const PointerEvent> events) {
    if (events.empty()) return;
    Canvas::ForceUpdateCanvases();
    for (const PointerEvent& e : events) ProcessEvent(e);
}

void EventSystem::ProcessEvent(const PointerEvent& event) {
    PointerEventData& data = GetPointerData(event.pointerId);
    // The delta needs the previous position, so it is computed before that is overwritten.
    data.delta = event.position - data.position;
    data.position = event.position;
    data.Reset();
    switch (event.kind) {
        case PointerEvent::Kind::Move:
            data.pointerCurrentRaycast = Raycast(event.position);
            break;
        case PointerEvent::Kind::Down: {
            data.pointerCurrentRaycast = Raycast(event.position);
            data.pointerPressRaycast = data.pointerCurrentRaycast;
            data.pressPosition = event.position;
            data.eligibleForClick = true;
            data.m_Down = true;
            data.SetPressEventCamera(data.pointerCurrentRaycast.eventCamera);
            GameObject* hit = data.pointerCurrentRaycast.gameObject;
            data.SetRawPointerPress(hit);
            // A press on empty space passes null through both lookups and leaves the press target
            // null, so the later Up calls no handler.
            GameObject* target = ExecuteHierarchy<IPointerDownHandler>(hit, data);
            if (!target) target = GetEventHandler<IPointerClickHandler>(hit);
            data.SetPointerPress(target);
            break;
        }
        case PointerEvent::Kind::Up: {
            data.pointerCurrentRaycast = Raycast(event.position);
            data.m_Down = false;
            GameObject* press = data.GetPointerPress();
            if (press) Execute<IPointerUpHandler>(press, data);
            // The press target may have gone during the up handlers.
            press = data.GetPointerPress();
            // Eligibility is read after the up handlers, so one of them can cancel the click by
            // clearing the flag. The object under the pointer is resolved to its click handler
            // first: pressing a button's background and releasing over its label still clicks, as
            // both lead up to the button.
            if (press && data.eligibleForClick &&
                GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject) == press) {
                // Counted before the call, so the handler sees a count that includes this click.
                ++data.clickCount;
                Execute<IPointerClickHandler>(press, data);
            }
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.SetRawPointerPress(nullptr);
            break;
        }
    }
}

}  // namespace Engine
