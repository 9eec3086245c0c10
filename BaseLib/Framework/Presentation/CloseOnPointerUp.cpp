#include "BaseLib/Framework/Presentation/CloseOnPointerUp.h"

#include <algorithm>

#include "BaseLib/Framework/Presentation/EventTriggerEx.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

void CloseOnPointerUp::Awake() {
    if (!NotCovered.empty()) {
        m_NotCovered.emplace();
        for (const auto& element : NotCovered)
            if (Engine::UIBehaviour* live = element.Get())
                for (Engine::UIBehaviour* part : live->GetComponentsInChildren<Engine::UIBehaviour>(true))
                    m_NotCovered->emplace_back(part);
    }
    // Active by the objects' own flags up to the popup: while the popup's activation runs its
    // hooks, the children's hierarchy state may not be settled yet.
    auto activeBelowPopup = [this](Engine::GameObject* go) {
        for (; go; go = go->GetTransform()->GetParent() ? go->GetTransform()->GetParent()->GetGameObject() : nullptr) {
            if (!go->IsActiveSelf()) return false;
            if (go == GetGameObject()) return true;
        }
        return false;
    };
    for (Engine::UIBehaviour* element : GetComponentsInChildren<Engine::UIBehaviour>(true))
        if (activeBelowPopup(element->GetGameObject())) m_Covered.emplace_back(element);
    // The trigger entries outlive nothing: they reach the popup through a Ref.
    const Engine::Ref<CloseOnPointerUp> self(this);
    for (const auto& element : m_Covered) {
        Engine::UIBehaviour* live = element.Get();
        if (!live) continue;
        if (m_NotCovered && std::find(m_NotCovered->begin(), m_NotCovered->end(), element) != m_NotCovered->end())
            continue;
        EventTriggerEx::Bind(live->GetGameObject(), Engine::EventTriggerType::PointerUp, [self] {
            if (CloseOnPointerUp* popup = self.Get()) popup->OnPointerUp();
        });
    }
}

void CloseOnPointerUp::OnPointerUp() { SceneObjectEx::SetActiveEx(GetGameObject(), false); }

}  // namespace Vunel::BaseLib::Framework
