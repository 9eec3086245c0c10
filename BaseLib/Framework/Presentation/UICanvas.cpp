/*
 * Turns game states into panel visibility. Awake first fills the container list and then
 * subscribes; with the order reversed, the state delivered on subscribing would find no containers
 * to show or hide. Later states come in through OnNext, which walks the list and lets each
 * container decide by its own condition map.
 */
#include "BaseLib/Framework/Presentation/UICanvas.h"

#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"

namespace Vunel::BaseLib::Framework {

// ---- UIBehaviourContainer --------------------------------------------------------------------

UICanvas::UIBehaviourContainer::UIBehaviourContainer(Engine::RectTransform* uiTransform, GameState state,
                                                     Condition condition)
    : m_UITransform(uiTransform), m_SceneObject(uiTransform ? uiTransform->GetGameObject() : nullptr) {
    AddCondition(state, std::move(condition));
}

void UICanvas::UIBehaviourContainer::AddCondition(GameState state, Condition condition) {
    if (state == GameState::None) return;
    // Calling an empty std::function throws std::bad_function_call. Replacing it here lets CanShow
    // call whatever condition it finds without a check.
    if (!condition) condition = &UIBehaviourContainer::CanShowDefault;
    m_DisplayCondition[state] = std::move(condition);
}

bool UICanvas::UIBehaviourContainer::CanShow(GameState state) const {
    if (state == GameState::None) return false;
    auto it = m_DisplayCondition.find(state);
    // A missing entry means hidden: a panel registered for Ready alone gets false on Playing and
    // is deactivated.
    return it != m_DisplayCondition.end() && it->second();
}

void UICanvas::UIBehaviourContainer::Show(GameState state) const {
    SceneObjectEx::SetActiveEx(m_SceneObject.Get(), CanShow(state));
}

// ---- UICanvas --------------------------------------------------------------------------------

void UICanvas::Awake() {
    for (StatePanel* panel : GetComponentsInChildren<StatePanel>(true)) {
        Engine::RectTransform* rect = Engine::RectTransform::Of(panel->GetGameObject());
        // A panel that lists two states passes the same rect twice, which gives one container with
        // two conditions.
        for (GameState state : panel->GameStates)
            if (state != GameState::None) AddUIBehaviour(rect, state);
    }

    m_Subscribers.clear();
    for (Engine::Component* component : GetComponentsInChildren<Engine::Component>(true))
        if (auto* subscriber = dynamic_cast<Common::ISubscriber*>(component))
            m_Subscribers.push_back({Engine::Ref<Engine::Component>(component), subscriber});
    // Subscribing is a second loop because it can run panel hooks at once. If such a hook destroys
    // a later subscriber, its Owner tests false here and the entry is skipped.
    for (const SubscriberEntry& entry : m_Subscribers)
        if (entry.Owner) entry.Subscriber->Subscribe();
}

void UICanvas::OnDestroy() {
    for (const SubscriberEntry& entry : m_Subscribers)
        if (entry.Owner) entry.Subscriber->Unsubscribe();
}

void UICanvas::OnNext(GameStateInfo* value) {
    if (value) ShowUIBehaviours(value->GetState());
}

void UICanvas::OnError(std::exception_ptr) {}

void UICanvas::OnCompleted() {}

void UICanvas::Subscribe() { GameStateInfo::GetSingleton().Subscribe(this); }

void UICanvas::Unsubscribe() { GameStateInfo::GetSingleton().Unsubscribe(this); }

void UICanvas::AddUIBehaviour(Engine::RectTransform* uiTransform, GameState state,
                              UIBehaviourContainer::Condition condition) {
    if (state == GameState::None || !uiTransform) return;
    if (UIBehaviourContainer* known = FindContainer(uiTransform)) {
        known->AddCondition(state, std::move(condition));
        return;
    }
    m_UIBehaviours.push_back(std::make_unique<UIBehaviourContainer>(uiTransform, state, std::move(condition)));
}

void UICanvas::ShowUIBehaviours(GameState state) {
    if (state == GameState::None) return;
    // A panel's hook may publish a newer state, delivered completely to every observer (a pass
    // of this canvas's own included) before the hook returns. This pass then goes on with the
    // next container for that newer state: going on with the older one would show its panels
    // again, and hide the current state's, after the newer pass.
    m_ShowingState = state;
    // The index and the size read on each turn keep the walk valid if a hook adds a panel, since
    // push_back may reallocate the vector. Example with three panels: the pass for Ready is at
    // index 0 when a hook publishes Playing; the inner pass does 0, 1 and 2 for Playing, then this
    // one does 1 and 2 for Playing too.
    for (std::size_t i = 0; i < m_UIBehaviours.size(); ++i) m_UIBehaviours[i]->Show(m_ShowingState);
}

UICanvas::UIBehaviourContainer* UICanvas::FindContainer(const Engine::RectTransform* uiTransform) const {
    // The argument must not be null: a container whose transform was destroyed also reads as null
    // and would match it. AddUIBehaviour rules that out before it calls.
    for (const auto& container : m_UIBehaviours)
        if (container->GetUITransform() == uiTransform) return container.get();
    return nullptr;
}

}  // namespace Vunel::BaseLib::Framework
