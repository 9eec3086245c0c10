/*
 * Runs the life cycle of game objects and their behaviours over one shared State. Objects made
 * while a build is open are flagged and listed, and closing the outermost build wakes them.
 * Activate runs Awake once and then Enable, which queues Start; RunStarts puts the behaviour into
 * the per-frame lists, and Disable takes it out. Destroy requests only mark and queue;
 * ProcessDestroyQueue later runs OnDisable and OnDestroy and frees the memory. Hooks can change
 * the scene while these steps run, so state is read again after them.
 */
#include "Engine/Core/SceneRuntime.h"

#include <algorithm>

#include "Engine/Core/BehaviourList.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/HookCall.h"
#include "Engine/Core/InvokeScheduler.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/ReleaseNewestFirst.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace {

// Order and id are copied in, so sorting never has to reach through a Ref whose behaviour may be
// gone.
struct StartEntry {
    Ref<Behaviour> behaviour;
    int order;
    std::int64_t id;
};

struct State {
    std::vector<std::unique_ptr<GameObject>> roots;
    BehaviourList updates;
    BehaviourList lateUpdates;
    std::vector<StartEntry> startQueue;
    std::vector<StartEntry> startsRunning;
    InvokeScheduler invokes;
    std::vector<Ref<Object>> destroyQueue;
    // Objects made since the outermost build opened, in creation order; weak, because a failed
    // prefab's objects are deleted before it closes.
    std::vector<Ref<GameObject>> built;
    int buildDepth = 0;
    bool inFrame = false;
};

State& S() {
    static State state;
    return state;
}

Behaviour* AsBehaviour(Component* c) { return dynamic_cast<Behaviour*>(c); }

// Equal orders go to the lower instance id: orders 0, 0, -5 with ids 7, 3, 9 sort as ids 9, 3, 7.
bool ByExecutionOrder(const Behaviour* a, const Behaviour* b) {
    if (a->GetExecutionOrder() != b->GetExecutionOrder()) return a->GetExecutionOrder() < b->GetExecutionOrder();
    return a->GetInstanceID() < b->GetInstanceID();
}

void CollectBehaviours(GameObject* go, std::vector<Behaviour*>& out) {
    for (int i = 0, n = go->GetComponentCount(); i < n; ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i))) out.push_back(b);
    Transform* t = go->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) CollectBehaviours(t->GetChild(i)->GetGameObject(), out);
}

// Every object deleted without its hooks, and every table emptied; before the layers above are
// reset, whose tables the objects' destructors may still look at.
void ResetScene() {
    State& s = S();
    std::vector<std::unique_ptr<GameObject>> roots = std::move(s.roots);
    s.roots.clear();
    ReleaseNewestFirst(roots);
    s.updates.Clear();
    s.lateUpdates.Clear();
    s.startQueue.clear();
    s.startsRunning.clear();
    s.invokes.Clear();
    s.destroyQueue.clear();
    s.built.clear();
    s.buildDepth = 0;
    s.inFrame = false;
}
const StateReset c_Reset{ResetStage::Scene, &ResetScene};

}  // namespace

// ---- hierarchy ----------------------------------------------------------------------------

std::vector<std::unique_ptr<GameObject>>& SceneRuntime::Roots() { return S().roots; }

GameObject* SceneRuntime::NewGameObject(std::string name, Transform* parent) {
    State& s = S();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // While this flag is set, Activate and RefreshActive run no hooks on the object, whatever the
    // builder does to it.
    go->m_Building = s.buildDepth > 0;
    if (go->m_Building) s.built.emplace_back(go);
    go->m_Transform->m_Parent = parent;
    go->GetTransform()->OwnerList().push_back(std::move(owned));
    // A fresh object has nothing to wake; only its cached activity follows the parent.
    go->m_ActiveInHierarchy = !parent || parent->GetGameObject()->m_ActiveInHierarchy;
    return go;
}

void SceneRuntime::OnParentChanged(GameObject* go) { RefreshActive(go); }

// ---- activation ---------------------------------------------------------------------------

void SceneRuntime::RefreshActive(GameObject* go) {
    GameObject* parent = go->ParentObject();
    const bool active = go->m_ActiveSelf && (!parent || parent->m_ActiveInHierarchy);
    // The cached flag is the own flag combined with the parent's cached one, so an unchanged value
    // leaves the whole subtree as it was.
    if (active == go->m_ActiveInHierarchy) return;
    go->m_ActiveInHierarchy = active;
    if (!go->m_Building && !go->m_Dying) {
        for (std::size_t i = 0; i < go->m_Components.size(); ++i) {
            // A hook that flips the object again runs the whole change itself.
            if (go->m_ActiveInHierarchy != active) break;
            if (Behaviour* b = AsBehaviour(go->m_Components[i].get())) {
                if (active)
                    Activate(b);
                else if (b->m_EnabledNow)
                    Disable(b);
            }
        }
    }
    Transform* t = go->m_Transform;
    // Each child reads this object's flag afresh, so if a hook flipped it back, the walk down
    // settles on the latest value.
    for (std::size_t i = 0; i < t->m_Children.size(); ++i) RefreshActive(t->m_Children[i].get());
}

// Takes a behaviour as far as its state allows: Awake once in its life, even if the behaviour is
// disabled, then OnEnable if it is enabled. Repeating the call on an enabled behaviour does
// nothing, so wake passes may overlap.
void SceneRuntime::Activate(Behaviour* b) {
    GameObject* go = b->GetGameObject();
    if (go->m_Building || go->m_Dying || !go->m_ActiveInHierarchy || b->IsDestroyRequested()) return;
    if (!b->m_Awoken) {
        // Set before the hook, so an Awake that leads back here is not run a second time.
        b->m_Awoken = true;
        CallHook(b, "Awake", [b] { b->Awake(); });
    }
    if (b->m_Enabled && !b->m_EnabledNow && go->m_ActiveInHierarchy && !go->m_Dying && !b->IsDestroyRequested())
        Enable(b);
}

void SceneRuntime::Enable(Behaviour* b) {
    State& s = S();
    b->m_EnabledNow = true;
    // Listed before the hook, so a hook that disables it again unlists it for good.
    if (!b->m_Started) {
        // Disabling leaves the entry in the queue, so this flag keeps an off and on toggle from
        // adding another.
        if (!b->m_StartQueued) {
            b->m_StartQueued = true;
            s.startQueue.push_back({b, b->m_ExecutionOrder, b->GetInstanceID()});
        }
    } else {
        ListPerFrame(b);
    }
    CallHook(b, "OnEnable", [b] { b->OnEnable(); });
}

void SceneRuntime::Disable(Behaviour* b) {
    b->m_EnabledNow = false;
    // Unlisting comes before the hook: an OnDisable that enables the behaviour again relists it,
    // and unlisting afterwards would undo that.
    UnlistPerFrame(b);
    CallHook(b, "OnDisable", [b] { b->OnDisable(); });
    if (!b->m_EnabledNow) {  // the hook may have enabled it again
        S().invokes.Cancel(b, nullptr);
        TaskScheduler::OnOwnerDisabled(b);
    }
}

// The flags mirror list membership, so a repeated call adds nothing. That happens when Start
// toggles its own behaviour: Enable lists it, then RunStarts calls this again.
void SceneRuntime::ListPerFrame(Behaviour* b) {
    State& s = S();
    if (b->m_HasUpdate && !b->m_InUpdateList) {
        b->m_InUpdateList = true;
        s.updates.Add(b);
    }
    if (b->m_HasLateUpdate && !b->m_InLateUpdateList) {
        b->m_InLateUpdateList = true;
        s.lateUpdates.Add(b);
    }
}

void SceneRuntime::UnlistPerFrame(Behaviour* b) {
    State& s = S();
    if (b->m_InUpdateList) {
        b->m_InUpdateList = false;
        s.updates.Remove(b);
    }
    if (b->m_InLateUpdateList) {
        b->m_InLateUpdateList = false;
        s.lateUpdates.Remove(b);
    }
}

void SceneRuntime::OnComponentAttached(Component* component, const ComponentTraits& traits) {
    Behaviour* b = AsBehaviour(component);
    if (!b) return;
    // The traits must be in place before Activate, since Enable copies the execution order into
    // the Start queue.
    b->m_ExecutionOrder = traits.ExecutionOrder;
    b->m_HasUpdate = traits.HasUpdate;
    b->m_HasLateUpdate = traits.HasLateUpdate;
    Activate(b);
}

void SceneRuntime::OnEnabledChanged(Behaviour* b) {
    if (b->m_Enabled) {
        Activate(b);
    } else if (b->m_EnabledNow) {
        Disable(b);
    }
}

void SceneRuntime::ForgetBehaviour(Behaviour* b) {
    UnlistPerFrame(b);
    S().invokes.Cancel(b, nullptr);
}

// ---- builds -------------------------------------------------------------------------------

void SceneRuntime::BeginBuild() { ++S().buildDepth; }

bool SceneRuntime::IsBuilding() { return S().buildDepth > 0; }

void SceneRuntime::WakeObject(GameObject* go) {
    if (!go->m_ActiveInHierarchy) return;
    for (std::size_t i = 0; i < go->m_Components.size(); ++i) {
        // An Awake here may switch the object off; the remaining components then wait for its next
        // activation.
        if (!go->m_ActiveInHierarchy) return;
        if (Behaviour* b = AsBehaviour(go->m_Components[i].get())) Activate(b);
    }
}

void SceneRuntime::WakeSubtree(GameObject* go) {
    WakeObject(go);
    Transform* t = go->m_Transform;
    for (std::size_t i = 0; i < t->m_Children.size(); ++i) WakeSubtree(t->m_Children[i].get());
}

// Inside another build this only lowers the depth, and the outer build wakes the objects.
// Otherwise the tree under first wakes parent before child, and the last pass reaches objects the
// builder left outside that tree.
void SceneRuntime::EndPrefabBuild(GameObject* first) {
    State& s = S();
    if (--s.buildDepth > 0) return;
    // Taken out of the shared state before hooks run, since an Awake may open a build of its own
    // and fill the list anew.
    std::vector<Ref<GameObject>> built = std::move(s.built);
    s.built.clear();
    for (const Ref<GameObject>& ref : built)
        if (GameObject* go = ref.Get()) go->m_Building = false;
    if (first) WakeSubtree(first);
    for (const Ref<GameObject>& ref : built)
        if (GameObject* go = ref.Get()) WakeObject(go);
}

// Wakes by execution order across all new objects, not by tree depth: a child's behaviour with
// order -10 wakes before its parent's with order 0.
void SceneRuntime::EndSceneBuild() {
    State& s = S();
    if (--s.buildDepth > 0) return;
    std::vector<Ref<GameObject>> built = std::move(s.built);
    s.built.clear();
    std::vector<Behaviour*> waking;
    for (const Ref<GameObject>& ref : built) {
        GameObject* go = ref.Get();
        if (!go) continue;
        go->m_Building = false;
        for (auto& c : go->m_Components)
            if (Behaviour* b = AsBehaviour(c.get())) waking.push_back(b);
    }
    std::sort(waking.begin(), waking.end(), ByExecutionOrder);
    // Nothing is deleted before the end of a frame, so the pointers stay valid; each one is
    // re-checked because earlier Awakes may have changed activity.
    for (Behaviour* b : waking) Activate(b);
}

// Building and placing share one open build, so Awake sees the final parent and pose. A null
// position or rotation keeps the builder's own value.
Component* SceneRuntime::Instantiate(const std::function<Component*()>& build, const Vector3* position,
                                     const Quaternion* rotation, Transform* parent, bool active) {
    State& s = S();
    BeginBuild();
    // An enclosing build may have listed objects already: with 4 in the list, a failed builder's
    // objects start at index 4.
    const std::size_t firstBuilt = s.built.size();
    Component* root = nullptr;
    const bool built = CatchAndLog("Instantiate (prefab builder)", [&] { root = build(); });
    if (!built || !root) {
        // A half-built tree never wakes: it goes at once (it has no hooks to run yet).
        std::vector<Ref<GameObject>> partial(s.built.begin() + static_cast<std::ptrdiff_t>(firstBuilt), s.built.end());
        // Destroying a parent frees its children too, so later Refs in partial may resolve to null
        // and are skipped.
        s.built.resize(firstBuilt);
        for (const Ref<GameObject>& ref : partial)
            if (GameObject* go = ref.Get()) DestroyNow(go);
        root = nullptr;
    }
    if (root) {
        Transform* t = root->GetTransform();
        if (!active) root->GetGameObject()->SetActive(false);
        // Parenting keeps the local pose, so it comes first; done after SetPosition it would carry
        // the root away from the requested world position.
        t->SetParent(parent, false);
        if (position) t->SetPosition(*position);
        if (rotation) t->SetRotation(*rotation);
    } else if (built) {
        Debug::LogError("Instantiate: the prefab builder returned no object");
    }
    // Reached on failure too, so that the depth raised by BeginBuild comes down again.
    EndPrefabBuild(root ? root->GetGameObject() : nullptr);
    return root;
}

// ---- destruction --------------------------------------------------------------------------

void SceneRuntime::MarkDestroyed(GameObject* go) {
    State& s = S();
    go->MarkDestroyRequested();
    // Each descendant is queued too: one moved out of this subtree before the end of the frame
    // is still destroyed.
    s.destroyQueue.emplace_back(go);
    // The flag acts at once: Activate, RunStarts and the update steps skip flagged behaviours,
    // while OnDisable and OnDestroy wait for the queue.
    for (auto& c : go->m_Components) c->MarkDestroyRequested();
    for (auto& child : go->m_Transform->m_Children)
        if (!child->IsDestroyRequested()) MarkDestroyed(child.get());
}

void SceneRuntime::RequestDestroy(GameObject* go) { MarkDestroyed(go); }

void SceneRuntime::RequestDestroy(Component* component) {
    if (component == component->GetGameObject()->GetTransform()) {
        Debug::LogError("Destroy: a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    component->MarkDestroyRequested();
    S().destroyQueue.emplace_back(component);
}

void SceneRuntime::ProcessDestroyQueue() {
    State& s = S();
    // Hooks run here may destroy more; those go in the same pass.
    for (std::size_t i = 0; i < s.destroyQueue.size(); ++i) {
        // Null when an earlier entry took the object along, such as a child queued after its
        // parent.
        Object* obj = s.destroyQueue[i].Get();
        if (!obj) continue;
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            DestroyNow(go);
        } else if (auto* c = dynamic_cast<Component*>(obj)) {
            DestroyNow(c);
        }
    }
    s.destroyQueue.clear();
}

void SceneRuntime::DisableForDestroy(GameObject* go) {
    // Set ahead of the hooks, so none of them can wake this object again during its teardown.
    go->m_Dying = true;
    go->MarkDestroyRequested();
    // Kept because the flag is cleared before the hooks: OnDisable already sees an inactive
    // object, but only a formerly active one gets the call.
    const bool wasActive = go->m_ActiveInHierarchy;
    go->m_ActiveInHierarchy = false;
    for (std::size_t i = 0; i < go->m_Components.size(); ++i) {
        Component* c = go->m_Components[i].get();
        c->MarkDestroyRequested();
        if (Behaviour* b = AsBehaviour(c); wasActive && b && b->m_EnabledNow) Disable(b);
    }
    Transform* t = go->m_Transform;
    for (std::size_t i = 0; i < t->m_Children.size(); ++i) DisableForDestroy(t->m_Children[i].get());
}

void SceneRuntime::DestroyHooks(Behaviour* b) {
    // A behaviour that never woke, for example on an always inactive object, gets no OnDestroy.
    if (b->m_Awoken) CallHook(b, "OnDestroy", [b] { b->OnDestroy(); });
    // Cancelled after the hook, so invokes scheduled by OnDestroy go too.
    S().invokes.Cancel(b, nullptr);
    TaskScheduler::OnOwnerDestroyed(b);
}

void SceneRuntime::RunDestroyHooks(GameObject* go) {
    for (std::size_t i = 0; i < go->m_Components.size(); ++i) {
        Component* c = go->m_Components[i].get();
        if (Behaviour* b = AsBehaviour(c))
            DestroyHooks(b);
        else
            TaskScheduler::OnOwnerDestroyed(c);
    }
    TaskScheduler::OnOwnerDestroyed(go);
    Transform* t = go->m_Transform;
    for (std::size_t i = 0; i < t->m_Children.size(); ++i) RunDestroyHooks(t->m_Children[i].get());
}

std::unique_ptr<GameObject> SceneRuntime::Detach(GameObject* go) {
    auto& list = go->m_Transform->OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    owned->m_Transform->m_Parent = nullptr;
    return owned;
}

void SceneRuntime::DestroyNow(GameObject* go) {
    // A nested call for an object already in teardown returns, leaving the outer call to detach
    // and free it.
    if (go->m_Dying) return;
    // OnDisable for the whole subtree (parent first), then OnDestroy, then the memory.
    DisableForDestroy(go);
    RunDestroyHooks(go);
    std::unique_ptr<GameObject> owned = Detach(go);
    owned.reset();
}

void SceneRuntime::DestroyNow(Component* component) {
    GameObject* go = component->GetGameObject();
    // A dying object frees its own components, and the Transform must last as long as the object
    // that points to it.
    if (go->m_Dying || component == go->m_Transform) return;
    if (Behaviour* b = AsBehaviour(component)) {
        if (b->m_EnabledNow) Disable(b);
        DestroyHooks(b);
    } else {
        TaskScheduler::OnOwnerDestroyed(component);
    }
    auto& list = go->m_Components;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void SceneRuntime::UnloadScene(bool includeSurvivors) {
    // Collected as Refs first, because DestroyNow erases from the root list and a hook may destroy
    // a later root. Roots that these hooks create are not collected and stay.
    std::vector<Ref<GameObject>> doomed;
    for (auto& root : S().roots)
        if (includeSurvivors || !root->m_DontDestroyOnLoad) doomed.emplace_back(root.get());
    for (const Ref<GameObject>& ref : doomed)
        if (GameObject* go = ref.Get()) DestroyNow(go);
}

// ---- frame steps --------------------------------------------------------------------------

void SceneRuntime::RunStarts() {
    State& s = S();
    if (s.startQueue.empty()) return;
    // Starts queued while these run (new objects) wait for the next frame.
    s.startsRunning.swap(s.startQueue);
    std::sort(s.startsRunning.begin(), s.startsRunning.end(), [](const StartEntry& a, const StartEntry& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    for (const StartEntry& entry : s.startsRunning) {
        Behaviour* b = entry.behaviour.Get();
        if (!b) continue;
        // Cleared even when the entry is skipped below; otherwise Enable would never queue this
        // behaviour again.
        b->m_StartQueued = false;
        // Disabled meanwhile: it queues again when next enabled.
        if (b->m_Started || !b->m_EnabledNow || b->IsDestroyRequested()) continue;
        b->m_Started = true;
        CallHook(b, "Start", [b] { b->Start(); });
        // The first listing happens here, so Update cannot precede Start; a behaviour that Start
        // disabled is listed when next enabled.
        if (b->m_EnabledNow) ListPerFrame(b);
    }
    s.startsRunning.clear();
}

void SceneRuntime::RunUpdates() {
    S().updates.ForEach([](Behaviour* b) {
        if (!b->IsDestroyRequested()) CallHook(b, "Update", [b] { b->Update(); });
    });
}

void SceneRuntime::RunInvokes() { S().invokes.Tick(); }

void SceneRuntime::RunLateUpdates() {
    S().lateUpdates.ForEach([](Behaviour* b) {
        if (!b->IsDestroyRequested()) CallHook(b, "LateUpdate", [b] { b->LateUpdate(); });
    });
}

// While this is set, Scene::Load parks its builder instead of unloading objects under running
// hooks.
void SceneRuntime::SetInFrame(bool inFrame) { S().inFrame = inFrame; }
bool SceneRuntime::IsInFrame() { return S().inFrame; }

// Includes inactive and disabled behaviours; the pointers are borrowed and go stale once their
// objects are destroyed.
std::vector<Behaviour*> SceneRuntime::AllBehaviours() {
    std::vector<Behaviour*> out;
    for (auto& root : S().roots) CollectBehaviours(root.get(), out);
    std::stable_sort(out.begin(), out.end(), ByExecutionOrder);
    return out;
}

void SceneRuntime::Schedule(Behaviour* owner, Behaviour::Method method, float delay, float rate, bool repeating) {
    S().invokes.Schedule(owner, method, delay, rate, repeating);
}
void SceneRuntime::CancelInvoke(const Behaviour* owner, Behaviour::Method method) {
    S().invokes.Cancel(owner, method);
}
bool SceneRuntime::IsInvoking(const Behaviour* owner, Behaviour::Method method) {
    return S().invokes.IsPending(owner, method);
}

std::size_t SceneRuntime::UpdateListSize() { return S().updates.Size(); }
std::size_t SceneRuntime::LateUpdateListSize() { return S().lateUpdates.Size(); }

}  // namespace Engine
