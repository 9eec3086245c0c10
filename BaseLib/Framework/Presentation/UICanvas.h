#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameState.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"

namespace Vunel::BaseLib::Framework {

// The UI canvas: shows, for each game state, exactly the state panels listed for it.
//
// In Awake it registers every StatePanel below it (inactive ones included) for each state its
// GameStates lists, then calls Subscribe() on every ISubscriber below it, itself included. Its
// own subscription delivers the current state at once, so by the end of Awake the panels of the
// current state are shown and every other registered panel is hidden. On each state it walks
// the panels in registration order and activates or deactivates each one (only an actual change
// runs hooks). Hooks run inside the walk: a panel's disable step may publish a new state, which
// is delivered completely (with a walk of its own) before that call returns; the older walk
// then goes on with the next panel for the newer state, never undoing the newer walk. In
// OnDestroy it unsubscribes them all.
//
// Abstract: the game's canvas derives from it.
class UICanvas : public Engine::Behaviour,
                 public Common::IObserver<GameStateInfo>,
                 public Common::ISubscriber {
public:
    // One registered panel: its rectangle, its object and one display condition per state.
    class UIBehaviourContainer {
    public:
        using Condition = std::function<bool()>;

        UIBehaviourContainer(Engine::RectTransform* uiTransform, GameState state, Condition condition);

        Engine::RectTransform* GetUITransform() const { return m_UITransform.Get(); }
        Engine::GameObject* GetSceneObject() const { return m_SceneObject.Get(); }

        // Nothing for None; a null condition means "always"; the last one for a state wins.
        void AddCondition(GameState state, Condition condition);
        // False for None and for a state without a condition.
        bool CanShow(GameState state) const;
        static bool CanShowDefault() { return true; }
        // Activates or deactivates the panel by CanShow(state).
        void Show(GameState state) const;

    private:
        Engine::Ref<Engine::RectTransform> m_UITransform;
        Engine::Ref<Engine::GameObject> m_SceneObject;
        std::map<GameState, Condition> m_DisplayCondition;
    };

    void Awake() override;
    void OnDestroy() override;

    void OnNext(GameStateInfo* value) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override;
    void Subscribe() override;
    void Unsubscribe() override;

    // Registers the panel of uiTransform for state (None or a null transform: nothing).
    void AddUIBehaviour(Engine::RectTransform* uiTransform, GameState state,
                        UIBehaviourContainer::Condition condition = nullptr);
    void ShowUIBehaviours(GameState state);

    // In registration order.
    const std::vector<std::unique_ptr<UIBehaviourContainer>>& GetUIBehaviours() const { return m_UIBehaviours; }

protected:
    UICanvas() = default;

private:
    // A subscriber is held by its component's Ref, so one destroyed before the canvas is skipped.
    struct SubscriberEntry {
        Engine::Ref<Engine::Component> Owner;
        Common::ISubscriber* Subscriber;
    };

    UIBehaviourContainer* FindContainer(const Engine::RectTransform* uiTransform) const;

    std::vector<SubscriberEntry> m_Subscribers;
    // The state of the newest pass; an older pass still walking goes on with it.
    GameState m_ShowingState = GameState::None;
    // Only ever appended to: the walk order is the registration order.
    std::vector<std::unique_ptr<UIBehaviourContainer>> m_UIBehaviours;
};

}  // namespace Vunel::BaseLib::Framework
