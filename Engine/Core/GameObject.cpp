/*
 * Builds and tears down scene objects and searches the scene for them. Constructing an object or
 * adding a component goes through a thread-local owner slot: BeginConstruct fills it, the
 * Component constructor takes it, and EndConstruct empties it. Attaching a component, changing the
 * active flag and requesting destruction are handed on to SceneRuntime once this object's own
 * state is up to date. The static searches start from SceneRuntime's roots and descend through the
 * Transforms, skipping whatever is inactive in the hierarchy.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/ReleaseNewestFirst.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneRuntime.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace {

// The object whose AddComponent is constructing a component right now. Component's
// constructor takes it, so derived constructors can already reach their GameObject.
thread_local GameObject* t_Constructing = nullptr;

template <class F>
GameObject* FindFirst(GameObject* go, const F& match) {
    // An inactive object ends the search of its whole branch, so nothing below it is visited. The
    // match is tested before the children, which makes a parent win over its descendants and an
    // earlier sibling's branch win over a later one.
    if (!go->IsActiveInHierarchy()) return nullptr;
    if (match(go)) return go;
    Transform* t = go->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i)
        if (GameObject* found = FindFirst(t->GetChild(i)->GetGameObject(), match)) return found;
    return nullptr;
}

template <class F>
void FindAll(GameObject* go, const F& match, std::vector<GameObject*>& out) {
    if (!go->IsActiveInHierarchy()) return;
    // Unlike FindFirst, a match does not stop the descent: matching objects nested below it are
    // collected too, after it.
    if (match(go)) out.push_back(go);
    Transform* t = go->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) FindAll(t->GetChild(i)->GetGameObject(), match, out);
}

}  // namespace

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    BeginConstruct(this);
    std::unique_ptr<Transform> transform(new Transform());
    EndConstruct();
    // The raw pointer is taken before the move below leaves the unique_ptr empty. m_Components
    // owns the Transform; m_Transform is only a shortcut to its first element.
    m_Transform = transform.get();
    m_Transform->SetName(GetName());
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then own components newest first: the Transform, the first component,
    // goes last, so every destructor can still reach its transform.
    if (m_Transform) ReleaseNewestFirst(m_Transform->m_Children);
    ReleaseNewestFirst(m_Components);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return SceneRuntime::NewGameObject(std::move(name), parent);
}

void GameObject::BeginConstruct(GameObject* owner) { t_Constructing = owner; }
void GameObject::EndConstruct() { t_Constructing = nullptr; }

// Emptying the slot at once means that a second Component constructed inside the derived
// constructor, such as a member, does not take this owner as well.
Component::Component() : m_GameObject(t_Constructing) { t_Constructing = nullptr; }

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentTraits& traits) {
    Component* c = component.get();
    c->m_GameObject = this;
    c->SetName(GetName());
    m_Components.push_back(std::move(component));
    // Comes last because this may run hooks: by now the component is owned, named and linked, so a
    // hook that looks it up on this object finds it.
    SceneRuntime::OnComponentAttached(c, traits);
    return c;
}

Component* GameObject::GetComponentAt(int index) const {
    // An index below zero or past the end gives null, so the cast to an unsigned type only ever
    // sees valid values.
    return index >= 0 && index < GetComponentCount() ? m_Components[static_cast<std::size_t>(index)].get() : nullptr;
}

int GameObject::ChildCount() const { return m_Transform->GetChildCount(); }
GameObject* GameObject::ChildAt(int index) const { return m_Transform->GetChild(index)->GetGameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* parent = m_Transform->GetParent();
    return parent ? parent->GetGameObject() : nullptr;
}

void GameObject::SetLayer(int layer) {
    // An out-of-range number leaves the current layer as it was: with 32 layers, 31 is accepted
    // and 32 is ignored.
    if (layer >= 0 && layer < Layers::c_Count) m_Layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // Stored before the refresh, so a hook that calls SetActive again with the same value returns
    // at the check above instead of starting another refresh.
    m_ActiveSelf = active;
    SceneRuntime::RefreshActive(this);
}

void GameObject::OnDestroyRequested() { SceneRuntime::RequestDestroy(this); }

void GameObject::OnDontDestroyOnLoad() {
    // The mark goes on the topmost ancestor, so for a child the flag is set on its root and not on
    // the child itself.
    m_Transform->GetRoot()->GetGameObject()->m_DontDestroyOnLoad = true;
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        // A leading slash only ties the name to the roots: "/Canvas" becomes "Canvas", has no
        // slash left, and matches a root object but never a child.
        if (name.front() == '/') name.remove_prefix(1);
        const std::size_t slash = name.find('/');
        const std::string_view rootName = name.substr(0, slash);
        for (auto& root : SceneRuntime::Roots()) {
            if (!root->IsActiveInHierarchy() || root->GetName() != rootName) continue;
            if (slash == std::string_view::npos) return root.get();
            // For "Canvas/Panel" the slash is at 6, so the root must be named "Canvas" and "Panel"
            // is looked up below it. When that finds nothing, or an inactive object, the loop goes
            // on, since another root may carry the same name.
            Transform* found = root->GetTransform()->Find(name.substr(slash + 1));
            if (found && found->GetGameObject()->IsActiveInHierarchy()) return found->GetGameObject();
        }
        return nullptr;
    }
    for (auto& root : SceneRuntime::Roots())
        if (GameObject* found = FindFirst(root.get(), [name](GameObject* go) { return go->GetName() == name; }))
            return found;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& root : SceneRuntime::Roots())
        if (GameObject* found = FindFirst(root.get(), [tag](GameObject* go) { return go->CompareTag(tag); }))
            return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    // All roots append to the same vector, so the result is in root order, and depth-first with
    // parents first within each root.
    for (auto& root : SceneRuntime::Roots())
        FindAll(root.get(), [tag](GameObject* go) { return go->CompareTag(tag); }, out);
    return out;
}

}  // namespace Engine
