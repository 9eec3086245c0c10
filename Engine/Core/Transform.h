#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// Position, rotation and scale of a GameObject, relative to its parent, and the hierarchy
// itself: a Transform owns its children's GameObjects in sibling order. World values are
// composed through the parents on every call (no cache to go stale). The lossy scale is the
// product of the local scales, exact for uniform scales and axis-aligned rotations.
class Transform final : public Component {
public:
    ~Transform() override;

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Vector3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position) { m_LocalPosition = position; }

    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation) { m_LocalRotation = rotation.Normalized(); }

    Vector3 GetEulerAngles() const { return GetRotation().GetEulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLocalEulerAngles() const { return m_LocalRotation.GetEulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { m_LocalRotation = Quaternion::Euler(degrees); }

    Vector3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale) { m_LocalScale = scale; }
    Vector3 GetLossyScale() const;

    Vector3 GetRight() const { return GetRotation() * Vector3::Right(); }
    Vector3 GetUp() const { return GetRotation() * Vector3::Up(); }
    Vector3 GetForward() const { return GetRotation() * Vector3::Forward(); }

    Transform* GetParent() const { return m_Parent; }
    Transform* GetRoot();
    // Moves this object under parent (null: the scene root) as its last child. With
    // worldPositionStays the world pose is kept and the local one recomputed; otherwise the
    // local pose is kept. Activation hooks run if the move changes the object's activity.
    // Parenting to itself or a descendant is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;

    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    // Direct child by name, or a path of names ("Panel/Button"); inactive children included.
    Transform* Find(std::string_view name) const;

    // Index among the siblings (roots count as siblings of each other); out-of-range indices
    // are clamped.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(GetChildCountOfOwner() - 1); }

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(GetRotation()) * direction;
    }

private:
    friend class GameObject;
    friend class SceneRuntime;

    Transform() = default;

    // The list that owns this object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    int GetChildCountOfOwner() const { return static_cast<int>(OwnerList().size()); }

    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();
    Transform* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

}  // namespace Engine
