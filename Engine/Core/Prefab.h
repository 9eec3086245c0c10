#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Transform;

// An object template: a builder that makes a fresh object tree (with the field values the
// scene would set) and returns its root component. Instantiate runs it with hooks held back,
// places the root, then wakes the tree (Awake/OnEnable depth-first, parent first). An inactive
// prefab gives inactive instances, whose Awake waits for their activation.
template <class T>
class Prefab {
public:
    using Builder = std::function<T*()>;

    Prefab() = default;
    Prefab(Builder builder, bool active = true) : m_Builder(std::move(builder)), m_Active(active) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Prefab(const Prefab<U>& other)
        : m_Builder(other ? Builder([b = other.GetBuilder()]() -> T* { return b(); }) : Builder()),
          m_Active(other.IsActive()) {}

    explicit operator bool() const { return static_cast<bool>(m_Builder); }
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }
    const Builder& GetBuilder() const { return m_Builder; }

private:
    Builder m_Builder;
    bool m_Active = true;
};

namespace PrefabDetail {
Component* Instantiate(const std::function<Component*()>& build, const Vector3* position,
                       const Quaternion* rotation, Transform* parent, bool active);
}

// Under parent (null: the scene root), keeping the local pose the builder gave the root.
// Null (logged) for an empty prefab or a builder that failed.
template <class T>
T* Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
    if (!prefab) return static_cast<T*>(PrefabDetail::Instantiate(nullptr, nullptr, nullptr, parent, true));
    return static_cast<T*>(PrefabDetail::Instantiate([&]() -> Component* { return prefab.GetBuilder()(); },
                                                     nullptr, nullptr, parent, prefab.IsActive()));
}

// At a world position and rotation, under parent.
template <class T>
T* Instantiate(const Prefab<T>& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    if (!prefab) return static_cast<T*>(PrefabDetail::Instantiate(nullptr, nullptr, nullptr, parent, true));
    return static_cast<T*>(PrefabDetail::Instantiate([&]() -> Component* { return prefab.GetBuilder()(); },
                                                     &position, &rotation, parent, prefab.IsActive()));
}

}  // namespace Engine
