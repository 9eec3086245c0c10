#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

class Behaviour;
class Transform;

// What AddComponent<T> learns about a type at compile time, so the frame loop only ever visits
// behaviours that really override a per-frame hook.
struct ComponentTraits {
    int ExecutionOrder = 0;
    bool HasUpdate = false;
    bool HasLateUpdate = false;
};

template <class T>
constexpr ComponentTraits ComponentTraitsOf() {
    ComponentTraits traits;
    if constexpr (requires { T::ExecutionOrder; }) traits.ExecutionOrder = T::ExecutionOrder;
    if constexpr (requires { &T::Update; })
        traits.HasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    if constexpr (requires { &T::LateUpdate; })
        traits.HasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    return traits;
}

// A node of the scene: a name, a tag, a layer, an active flag, a Transform (always its first component)
// and further components. Created with GameObject::Create (or inside a scene or prefab
// builder); owned by its parent's Transform, or by the scene when it is a root.
//
// Hooks: adding a behaviour to an object that is active in the hierarchy runs its Awake and
// OnEnable at once (unless a scene or prefab is being built: then they run when the build is
// placed). On an inactive object they wait for the first activation.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object, at the scene root or under parent (local pose identity).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    Transform* GetTransform() const { return m_Transform; }

    // Runs the enable or disable hooks of the whole subtree synchronously, depth-first, parent
    // first. Safe to call from inside those hooks.
    void SetActive(bool active);
    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }

    // The object's layer (Layers): 0 for a new object; a number outside 0 to 31 is ignored.
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    // Marked by Object::DontDestroyOnLoad on the object's root.
    bool IsDontDestroyOnLoad() const { return m_DontDestroyOnLoad; }

    template <class T, class... A>
    T* AddComponent(A&&... args);

    // Components in the order they were added (the Transform first).
    int GetComponentCount() const { return static_cast<int>(m_Components.size()); }
    Component* GetComponentAt(int index) const;

    // First component of type T on this object, or null.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object, then its descendants depth-first; objects inactive in the hierarchy are
    // skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Active objects only. A name containing '/' is a path from a root object ("Canvas/Panel").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

protected:
    void OnDestroyRequested() override;
    void OnDontDestroyOnLoad() override;

private:
    friend class SceneRuntime;
    friend class Transform;

    explicit GameObject(std::string name);

    // Non-template pieces of the templates above.
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentTraits& traits);
    int ChildCount() const;
    GameObject* ChildAt(int index) const;
    GameObject* ParentObject() const;
    static void BeginConstruct(GameObject* owner);
    static void EndConstruct();

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> m_Components;
    Transform* m_Transform = nullptr;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DontDestroyOnLoad = false;
    bool m_Building = false;  // made by a scene or prefab build not yet placed: no hooks yet
    bool m_Dying = false;     // teardown hooks are running; no hook may start on it again
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    BeginConstruct(this);
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<A>(args)...);
    } catch (...) {
        EndConstruct();
        throw;
    }
    EndConstruct();
    T* raw = component.get();
    AttachComponent(std::move(component), ComponentTraitsOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0, n = ChildCount(); i < n; ++i)
        if (T* found = ChildAt(i)->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (const auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0, n = ChildCount(); i < n; ++i) ChildAt(i)->CollectInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->m_ActiveInHierarchy) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const {
    return m_GameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_GameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
