/*
 * Keeps a tree of transforms in which a parent owns its children's game objects, and the scene's
 * root list owns those without a parent. Position, rotation and scale are stored relative to the
 * parent; world values are worked out on each call by walking up the tree, and the world setters
 * convert back to local. Reparenting moves ownership from one list to another, and sibling order
 * is the order within a list.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneRuntime.h"

namespace Engine {

namespace {
// A zero scale axis has no inverse; the point collapses onto it.
float DivideOrZero(float value, float by) { return by != 0.0f ? value / by : 0.0f; }
Vector3 DivideOrZero(Vector3 v, Vector3 by) {
    return {DivideOrZero(v.x, by.x), DivideOrZero(v.y, by.y), DivideOrZero(v.z, by.z)};
}
}  // namespace

Transform::~Transform() {
    // Each child leaves the list before it is destroyed, last first, so code run by its destructor
    // doesn't find a half-destroyed entry here.
    while (!m_Children.empty()) {
        std::unique_ptr<GameObject> last = std::move(m_Children.back());
        m_Children.pop_back();
        last.reset();
    }
}

std::vector<std::unique_ptr<GameObject>>& Transform::OwnerList() const {
    // The result follows m_Parent, so a caller that changes the parent must fetch the old list
    // first.
    return m_Parent ? m_Parent->m_Children : SceneRuntime::Roots();
}

Vector3 Transform::GetPosition() const {
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 position) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::GetRotation() const {
    return m_Parent ? m_Parent->GetRotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Quaternion local = m_Parent ? Quaternion::Inverse(m_Parent->GetRotation()) * rotation : rotation;
    m_LocalRotation = local.Normalized();
}

Vector3 Transform::GetLossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->GetLossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position 5, x = 3 gives
    // 11.
    const Vector3 inParent = m_LocalPosition + m_LocalRotation * Vector3::Scale(m_LocalScale, point);
    return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(point) : point;
    // Undoes TransformPoint's steps in reverse order, outermost parent first.
    return DivideOrZero(Quaternion::Inverse(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale);
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse itself as parent.
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + GetGameObject()->GetName() + "' cannot become a child of itself or of its descendant");
        return;
    }
    // World values must be read while the old parent is still linked.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();

    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == GetGameObject(); });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    m_Parent = parent;
    OwnerList().push_back(std::move(owned));

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // Parent scale 4 and world scale 2 give local 0.5; an axis where the parent's scale is 0
        // gets 0.
        m_LocalScale = DivideOrZero(scale, parent ? parent->GetLossyScale() : Vector3::One());
    }
    SceneRuntime::OnParentChanged(GetGameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view name) const {
    const Transform* at = this;
    while (at) {
        const std::size_t slash = name.find('/');
        const std::string_view head = name.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->m_Children)
            if (child->GetName() == head) {
                next = child->GetTransform();
                break;
            }
        // Ends at the last path part or at the first one missing. Only the first child with a
        // matching name is followed: with two named "arm", "arm/hand" looks in the first alone.
        if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
        at = next;
        name.remove_prefix(slash + 1);
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = OwnerList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == GetGameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = OwnerList();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto first = list.begin();
    // Moving 0 to 2 in A B C D gives B C A D; moving 3 to 1 gives A D B C. The siblings in between
    // shift by one and keep their order.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

}  // namespace Engine
