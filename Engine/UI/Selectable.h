#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

// A control the pointer presses: it takes pointer-down, pointer-up and click, so a press on it
// never reaches handlers above it, whether or not it is interactable. The target graphic is
// tinted by the colour of the state (normal, pressed, disabled).
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool on);
    Graphic* GetTargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { m_TargetGraphic = Ref<Graphic>(g); }
    bool IsPressed() const { return m_Pressed; }

    Color m_NormalColor = Color::White();
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnPointerDown(PointerEventData* eventData) override;
    void OnPointerUp(PointerEventData* eventData) override;
    void OnPointerClick(PointerEventData* eventData) override;
    void OnDisable() override;

protected:
    Selectable();
    // A click while interactable.
    virtual void Press() {}

private:
    void ApplyTint();

    Ref<Graphic> m_TargetGraphic;
    bool m_Interactable = true;
    bool m_Pressed = false;
};

// Raises onClick when clicked while interactable.
class Button final : public Selectable {
public:
    Event<> onClick{"Button.onClick"};

protected:
    void Press() override { onClick.Raise(); }
};

// An on/off switch. Setting isOn to a new value raises onValueChanged, also from code (SetIsOn);
// SetIsOnWithoutNotify does not. A click flips it. The check graphic is shown only while on.
class Toggle final : public Selectable {
public:
    Event<bool> onValueChanged{"Toggle.onValueChanged"};

    bool GetIsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* g);

protected:
    void Press() override { SetIsOn(!m_IsOn); }

private:
    void ShowGraphic();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
};

}  // namespace Engine
