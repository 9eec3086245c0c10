/*
 * Reacts to game-state notifications: Initialized fills a pool of panels, each Playing takes back
 * the panels of the previous round and hands the pool out to the lanes again, and Lost and Ready
 * move the whole display away and back. The pool owns the panels in use, while the working list
 * only refers to those now serving a lane. Both tweens are built in Awake and replayed later, so
 * Awake has to run before the first Playing or Lost arrives.
 */
#include "Game/Screens/SwimlaneGroupAimPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TransformTweens.h"
#include "Game/Shared.h"

namespace Vunel::Game {
inline namespace Screens {

using BaseLib::Framework::GameState;

void SwimlaneGroupAimPanel::Awake() {
    SingletonComponent::Awake();
    InitFadeTween(PanelImage.Get());
    // Auto-kill is off so that each Lost can replay this one tween; it is built paused so that
    // nothing moves before then. A replay waits 0.2 s, then takes 0.4 s, and OutBack overshoots y
    // 85 before settling on it.
    m_LostTweener = Engine::Tweens::LocalMoveY(GetTransform(), 85.0f, 0.4f)
                        .SetEase(Engine::Ease::OutBack)
                        .SetDelay(0.2f)
                        .Pause()
                        .SetAutoKill(false);
}

void SwimlaneGroupAimPanel::OnDestroy() {
    m_FadeTweener.Kill();
    // This tween does not end itself on completion, so it has to be killed before the transform it
    // moves goes away.
    m_LostTweener.Kill();
    Unsubscribe();
}

void SwimlaneGroupAimPanel::OnNext(BaseLib::Framework::GameStateInfo* value) {
    if (!value) return;
    switch (value->GetState()) {
        case GameState::Initialized: HandleInitializedState(); break;
        case GameState::Ready: RestorePos(); break;
        case GameState::Playing: HandlePlayingState(); break;
        case GameState::Lost:
            RestartLostTweener();
            for (const auto& panel : m_GourpAimPanels)
                if (GroupAimPanel* p = panel.Get()) p->ShakeOnLost();
            break;
        default: break;
    }
}

void SwimlaneGroupAimPanel::Subscribe() { BaseLib::Framework::GameStateInfo::GetSingleton().Subscribe(this); }

void SwimlaneGroupAimPanel::Unsubscribe() { BaseLib::Framework::GameStateInfo::GetSingleton().Unsubscribe(this); }

void SwimlaneGroupAimPanel::SetIgintedGroupCount(int swimlaneOrder, int count) {
    // Idle pool panels carry order -1, so a negative order would otherwise reach one of them.
    if (swimlaneOrder < 0) return;
    // Orders are unique among the working panels, so the first match is the only one. With three
    // lanes the pool holds orders 0, 1, 2, -1, -1, and a report for lane 3 finds nothing.
    for (const auto& panel : m_GourpAimPanels) {
        GroupAimPanel* p = panel.Get();
        if (p && p->GetSwimlaneOrder() == swimlaneOrder) {
            p->SetGroupCount(count);
            return;
        }
    }
}

void SwimlaneGroupAimPanel::HandleInitializedState() { LoadGourpAimPanels(); }

void SwimlaneGroupAimPanel::HandlePlayingState() {
    // Must come before the hand-out: going from five lanes to three, panels 3 and 4 would
    // otherwise stay visible and keep their old orders.
    RemoveGRoupAimPanels();
    AddGroupAimPanels();
}

void SwimlaneGroupAimPanel::InitFadeTween(Engine::Image* image) {
    m_FadeTweener.Kill();
    m_FadeTweener = GroupAimPanel::CreateFadeTween(image);
}

void SwimlaneGroupAimPanel::LoadGourpAimPanels() {
    if (!GourpAimPanelTemplate) return;
    // A repeated Initialized replaces the pool; the old panels would otherwise linger in the scene.
    for (auto& panel : m_GourpAimPanels)
        if (GroupAimPanel* old = panel.Get()) Engine::Object::Destroy(old->GetGameObject());
    // These entries refer to the panels just destroyed, so they must not reach the next
    // RemoveGRoupAimPanels.
    m_WorkingGroupAimPanels.clear();
    for (auto& panel : m_GourpAimPanels) {
        GroupAimPanel* made = Engine::Instantiate(GourpAimPanelTemplate);
        panel = Engine::Ref<GroupAimPanel>(made);
        // A failed instantiation leaves an empty reference in the pool, which the other loops
        // skip.
        if (!made) continue;
        made->GetGameObject()->SetActive(false);
        made->SetSwimlaneOrder(-1);
    }
}

void SwimlaneGroupAimPanel::RestorePos() {
    // A continue soon after Lost must not let the slide finish over the home position.
    m_LostTweener.Pause();
    if (Engine::Transform* target = TargetTrans.Get())
        GetTransform()->SetLocalPosition(target->GetLocalPosition());
}

void SwimlaneGroupAimPanel::RemoveGRoupAimPanels() {
    for (const auto& panel : m_WorkingGroupAimPanels) {
        GroupAimPanel* p = panel.Get();
        if (!p) continue;
        p->GetTransform()->SetParent(nullptr, true);
        p->GetGameObject()->SetActive(false);
        p->SetSwimlaneOrder(-1);
        p->SetAim(0);
        // AddGroupAimPanels sets order and aim but not the count, so this zero is what a reused
        // panel starts the next round with.
        p->SetGroupCount(0);
    }
    m_WorkingGroupAimPanels.clear();
}

void SwimlaneGroupAimPanel::AddGroupAimPanels() {
    // Panels destroyed from outside are skipped rather than handed to a lane.
    std::vector<GroupAimPanel*> live;
    for (const auto& panel : m_GourpAimPanels)
        if (GroupAimPanel* p = panel.Get()) live.push_back(p);
    const int laneCount = Shared::s_SwimlaneCount;
    // All or nothing: with four live panels and five lanes no lane gets one, and the fade is not
    // restarted.
    if (static_cast<int>(live.size()) < laneCount) return;
    for (int i = 0; i < laneCount; ++i) {
        GroupAimPanel* p = live[static_cast<std::size_t>(i)];
        m_WorkingGroupAimPanels.emplace_back(p);
        Engine::Transform* t = p->GetTransform();
        t->SetParent(GetTransform(), false);
        t->SetAsLastSibling();
        t->SetLocalScale(Engine::Vector3::One());
        t->SetLocalPosition(Engine::Vector3::Zero());
        p->SetSwimlaneOrder(i);
        p->SetAim(Shared::s_SwimlaneGroupAim);
        // Activated last, so the panel already has its lane and aim when it appears.
        p->GetGameObject()->SetActive(true);
    }
    // Needs the filled working list, because the restart also replays the fade of each panel in
    // it.
    RestartFadeTweener();
}

void SwimlaneGroupAimPanel::RestartFadeTweener() {
    m_FadeTweener.Restart();
    for (const auto& panel : m_WorkingGroupAimPanels)
        if (GroupAimPanel* p = panel.Get()) p->RestartTweener();
}

void SwimlaneGroupAimPanel::RestartLostTweener() { m_LostTweener.Restart(); }

}  // namespace Screens
}  // namespace Vunel::Game
