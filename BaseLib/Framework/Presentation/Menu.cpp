#include "BaseLib/Framework/Presentation/Menu.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace Vunel::BaseLib::Framework {

void Menu::Awake() {
    Engine::Toggle* toggle = MenuToggle.Get();
    if (!toggle) return;
    // The toggle's state is read when the change arrives, not taken from the event, and the
    // handler is owned by the menu, so a destroyed menu is never called.
    const Engine::Ref<Engine::Toggle> source(toggle);
    toggle->onValueChanged.Add(this, [this, source](bool) {
        if (Engine::Toggle* live = source.Get()) OnTogValueChaged(live->GetIsOn());
    });
}

void Menu::OnTogValueChaged(bool isOn) {
    if (isOn) Expand();
    else Collapse();
}

void SettingsMenu::Awake() {
    Menu::Awake();
    CreateRotationTween();
}

void SettingsMenu::OnDestroy() { m_RotationTweener.Kill(); }

void SettingsMenu::CreateRotationTween() {
    Engine::RectTransform* wheel = WheelPanelTrans.Get();
    if (!wheel) return;
    m_RotationTweener = Engine::Tweens::LocalRotate(wheel->GetTransform(), Engine::Vector3(0, 0, 180), 0.8f,
                                                    Engine::RotateMode::Shortest)
                            .Pause()
                            .SetAutoKill(false)
                            .SetEase(Engine::Ease::InOutCubic);
}

void SettingsMenu::Expand() { m_RotationTweener.Restart(); }

void SettingsMenu::Collapse() { m_RotationTweener.PlayBackwards(); }

}  // namespace Vunel::BaseLib::Framework
