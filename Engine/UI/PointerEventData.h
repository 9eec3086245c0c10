#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

class Graphic;

// The topmost thing under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;  // the graphic's object
    Graphic* graphic = nullptr;
    Camera* eventCamera = nullptr;     // null on an overlay canvas
    Vector2 screenPosition;
    bool IsValid() const { return gameObject != nullptr; }
};

// What the event system knows about one pointer (the mouse, or one finger), passed to every
// handler. It lives from the pointer's first event to the end of the run, so handlers may keep
// a pointer to it for the duration of a press. Positions are screen pixels, y up.
class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // current
    Vector2 pressPosition;  // where the current (or last) press began
    Vector2 delta;          // since the previous event of this pointer
    bool eligibleForClick = false;
    int clickCount = 0;
    RaycastResult pointerCurrentRaycast;  // of this event
    RaycastResult pointerPressRaycast;    // of the press

    // The object that took the press (pointer-up and click go to it), and the object under the
    // press whether or not it handled it.
    GameObject* GetPointerPress() const { return m_PointerPress.Get(); }
    void SetPointerPress(GameObject* go) { m_PointerPress = Ref<GameObject>(go); }
    GameObject* GetRawPointerPress() const { return m_RawPointerPress.Get(); }
    void SetRawPointerPress(GameObject* go) { m_RawPointerPress = Ref<GameObject>(go); }
    // The camera of the canvas that was pressed: null for an overlay canvas (or a press that
    // hit nothing).
    Camera* GetPressEventCamera() const { return m_PressEventCamera.Get(); }
    void SetPressEventCamera(Camera* camera) { m_PressEventCamera = Ref<Camera>(camera); }
    bool IsPointerDown() const { return m_Down; }

    // A handler may mark the event used; the event system does not look at it.
    void Use() { m_Used = true; }
    bool IsUsed() const { return m_Used; }
    void Reset() { m_Used = false; }

private:
    friend class EventSystem;
    Ref<GameObject> m_PointerPress;
    Ref<GameObject> m_RawPointerPress;
    Ref<Camera> m_PressEventCamera;
    bool m_Down = false;
    bool m_Used = false;
};

}  // namespace Engine
