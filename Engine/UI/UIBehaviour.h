#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// The base of every UI element component (canvas, graphics, selectables, triggers, layout), so
// a subtree's UI elements can be enumerated with GetComponentsInChildren<UIBehaviour>. Its
// object gets a RectTransform when it has none.
class UIBehaviour : public Behaviour {
public:
    RectTransform* GetRectTransform() const { return m_RectTransform; }

protected:
    UIBehaviour() : m_RectTransform(RectTransform::Of(GetGameObject())) {}

private:
    RectTransform* m_RectTransform;
};

}  // namespace Engine
