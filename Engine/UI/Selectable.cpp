/*
 * Keeps a pressed flag and an interactable flag from pointer events, and shows them as a tint and,
 * for toggles, a check graphic.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/PointerEventData.h"

namespace Engine {

Selectable::Selectable() { m_TargetGraphic = Ref<Graphic>(GetComponent<Graphic>()); }

void Selectable::SetInteractable(bool on) {
    m_Interactable = on;
    if (!on) m_Pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = m_TargetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed, and pressed over normal.
    g->SetColor(!m_Interactable ? m_DisabledColor : m_Pressed ? m_PressedColor : m_NormalColor);
}

void Selectable::OnPointerDown(PointerEventData* eventData) {
    if (!eventData || !m_Interactable) return;
    m_Pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData* eventData) {
    // Not gated on interactable, so a release clears the press in either state.
    if (!eventData) return;
    m_Pressed = false;
    ApplyTint();
}

void Selectable::OnPointerClick(PointerEventData* eventData) {
    if (!eventData || !m_Interactable || !IsActiveAndEnabled()) return;
    Press();
}

void Selectable::OnDisable() {
    m_Pressed = false;
    ApplyTint();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) return;
    m_IsOn = on;
    // The new value is stored and shown before listeners run, so one that calls SetIsOn with the
    // same value returns at once instead of recursing.
    ShowGraphic();
    onValueChanged.Raise(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

}  // namespace Engine
