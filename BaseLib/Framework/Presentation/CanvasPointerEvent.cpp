/*
 * Turns the canvas's press and release callbacks into Down, Up and Move events that carry the
 * screen position together with its world counterpart. A press stores its camera, and later
 * releases and tracking frames convert with that stored one until the next press replaces it.
 * Tracking routines hold no state of their own: they share one flag, which a release clears and
 * each loop tests after its frame wait.
 */
#include "BaseLib/Framework/Presentation/CanvasPointerEvent.h"

#include "BaseLib/Framework/Scene/VectorEx.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"

namespace Vunel::BaseLib::Framework {

void CanvasPointerEvent::VerifyComponent() {
    if (!GetComponent<Engine::Canvas>()) Engine::Object::Destroy(this);
}

Engine::Vector2 CanvasPointerEvent::GetOrthographicPosition(Engine::Vector2 screenPos, const Engine::Camera* camera) {
    const Engine::Vector3 world = VectorEx::ScreenToWorld(screenPos, camera);
    return {world.x, world.y};
}

void CanvasPointerEvent::OnPointerDown(Engine::PointerEventData* eventData) {
    if (!eventData || IsDestroyRequested()) return;
    m_DownCamrea = Engine::Ref<Engine::Camera>(eventData->GetPressEventCamera());
    const Engine::Vector2 screen = eventData->pressPosition;
    Down.Raise(screen, GetOrthographicPosition(screen, m_DownCamrea.Get()), eventData);
    // Read after Down was raised, so a Down listener can still switch tracking on or off for this
    // very press.
    if (TrackPointerEnabled) BeginTrackPointer();
}

void CanvasPointerEvent::OnPointerUp(Engine::PointerEventData* eventData) {
    if (!eventData || IsDestroyRequested()) return;
    const Engine::Vector2 screen = eventData->position;
    Up.Raise(screen, GetOrthographicPosition(screen, m_DownCamrea.Get()), eventData);
    // Cleared after Up is raised: Up listeners still see IsMoving() as it was during the press.
    m_IsMoving = false;
}

void CanvasPointerEvent::BeginTrackPointer() {
    if (TrackPointerEnabled) StartRoutine(TrackPointer());
}

// A routine of this behaviour: it dies with it, so `this` stays valid across the waits.
Engine::Task<void> CanvasPointerEvent::TrackPointer() {
    m_IsMoving = true;
    while (!Engine::Application::IsQuitting() && m_IsMoving) {
        // Looked up again each frame; without a live camera the loop keeps running but raises
        // nothing.
        if (const Engine::Camera* camera = m_DownCamrea.Get()) {
            const Engine::Vector2 pos = Engine::Input::GetPointerPosition();
            Move.Raise(pos, GetOrthographicPosition(pos, camera), nullptr);
        }
        co_await Engine::Tasks::NextFrame();
    }
    // Needed when quitting ends the loop, since the flag is then still set.
    m_IsMoving = false;
}

}  // namespace Vunel::BaseLib::Framework
