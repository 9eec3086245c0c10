#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class RectTransform;
class Toggle;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// A menu opened and closed by a toggle: switching it on expands the menu, off collapses it.
// Bound in Awake; the binding dies with the menu.
class Menu : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Toggle> MenuToggle;

    void Awake() override;

    virtual void Expand() = 0;
    virtual void Collapse() = 0;

    void OnTogValueChaged(bool isOn);

protected:
    Menu() = default;
};

// The settings menu: the wheel turns to 180 degrees about z in 0.8 s (InOutCubic) on expand and
// back on collapse. Both directions run the same shortest-way curve, so collapse mirrors expand.
class SettingsMenu : public Menu {
public:
    Engine::Ref<Engine::RectTransform> WheelPanelTrans;

    void Awake() override;
    void OnDestroy() override;

    // From the start, delay included.
    void Expand() override;
    void Collapse() override;

    void CreateRotationTween();
    const Engine::Tween& GetRotationTweener() const { return m_RotationTweener; }

private:
    Engine::Tween m_RotationTweener;
};

}  // namespace Vunel::BaseLib::Framework
