/*
 * Caches the UIControls below the panel on waking and asks each surviving one to show itself on
 * every enable.
 */
#include "BaseLib/Framework/Presentation/StatePanel.h"

#include "BaseLib/Framework/Presentation/UIControl.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Framework {

void StatePanel::Awake() { FindAllControls(); }

void StatePanel::OnEnable() { ShowContorls(); }

void StatePanel::FindAllControls() {
    // Clearing first makes a repeated call rebuild the list instead of adding duplicates.
    m_Contorls.clear();
    for (UIControl* control : GetComponentsInChildren<UIControl>(true)) m_Contorls.emplace_back(control);
}

void StatePanel::ShowContorls() {
    for (const Engine::Ref<UIControl>& control : m_Contorls)
        if (UIControl* live = control.Get()) live->Show();
}

}  // namespace Vunel::BaseLib::Framework
