#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/PointerEventData.h"

namespace Vunel::BaseLib::Framework {

// (screenPos in pixels, orthographicPos in world units, the toolkit's event data or null).
using CanvasPointerAction = Engine::Event<Engine::Vector2, Engine::Vector2, Engine::PointerEventData*>;

// The game's touch source: on a canvas object, it takes the presses and releases that no child
// element handled and republishes them as Down (at the press position) and Up (at the release
// position), both converted to world units with the camera of the latest press (an overlay
// canvas has none: the registered main camera is used; with no camera at all, (0, 0)).
//
// With TrackPointerEnabled every press also starts a routine raising Move once per frame at the
// current pointer position, the first time inside the press handling right after Down; only
// while the press has a camera. Any release ends every tracking routine. On an object without
// a canvas the component removes itself at creation.
//
// Subscribe with an owner (Down.Add(this, &T::Method)) so a destroyed subscriber is dropped.
class CanvasPointerEvent : public Engine::Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    bool TrackPointerEnabled = false;
    CanvasPointerAction Down{"CanvasPointerEvent.Down"};
    CanvasPointerAction Up{"CanvasPointerEvent.Up"};
    CanvasPointerAction Move{"CanvasPointerEvent.Move"};

    void Awake() override { VerifyComponent(); }

    void OnPointerDown(Engine::PointerEventData* eventData) override;
    void OnPointerUp(Engine::PointerEventData* eventData) override;

    static Engine::Vector2 GetOrthographicPosition(Engine::Vector2 screenPos, const Engine::Camera* camera);
    void BeginTrackPointer();
    void EndTrackPointer() { m_IsMoving = false; }
    bool IsMoving() const { return m_IsMoving; }

private:
    void VerifyComponent();
    Engine::Task<void> TrackPointer();

    Engine::Ref<Engine::Camera> m_DownCamrea;
    bool m_IsMoving = false;
};

}  // namespace Vunel::BaseLib::Framework
