#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Components are created only by
// GameObject::AddComponent<T>, which attaches them before the constructor body runs, so a
// constructor may already use GetGameObject() and GetTransform(). Deleting happens only through
// Object::Destroy (end of frame) or the teardown of the GameObject.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    // Forwards to the GameObject (see GameObject.h for what each searches).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component();
    void OnDestroyRequested() override;
    void OnDontDestroyOnLoad() override;

private:
    friend class GameObject;
    friend class SceneRuntime;
    GameObject* m_GameObject;
};

}  // namespace Engine

// The forwarding templates need GameObject complete; it defines them.
#include "Engine/Core/GameObject.h"
