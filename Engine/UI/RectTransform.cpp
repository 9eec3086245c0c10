#include "Engine/UI/RectTransform.h"

#include "Engine/Core/Transform.h"

namespace Engine {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform::RectTransform() {
    m_PlacedReference = AnchorReference();
    m_PlacedParent = GetTransform()->GetParent();
}

RectTransform* RectTransform::Of(GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (RectTransform* rt = gameObject->GetComponent<RectTransform>()) return rt;
    return gameObject->AddComponent<RectTransform>();
}

RectTransform* RectTransform::GetParentRect() const {
    Transform* parent = GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetParentRectOrZero() const {
    const RectTransform* parent = GetParentRect();
    return parent ? parent->GetRect() : Rect();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = GetParentRectOrZero();
    const Vector2 anchor = Lerp2(m_AnchorMin, m_AnchorMax, m_Pivot);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Rect RectTransform::GetRect() const {
    const Rect parent = GetParentRectOrZero();
    const Vector2 size = Mul(parent.GetSize(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return Rect(Vector2(-m_Pivot.x * size.x, -m_Pivot.y * size.y), size);
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector3 local = GetTransform()->GetLocalPosition();
    const Vector2 reference = m_PlacedParent == GetTransform()->GetParent() ? m_PlacedReference : AnchorReference();
    return Vector2(local.x, local.y) - reference;
}

void RectTransform::Place(Vector2 anchoredPosition) {
    m_PlacedReference = AnchorReference();
    m_PlacedParent = GetTransform()->GetParent();
    Transform* t = GetTransform();
    const Vector3 local = t->GetLocalPosition();
    t->SetLocalPosition({m_PlacedReference.x + anchoredPosition.x, m_PlacedReference.y + anchoredPosition.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 v) { Place(v); }

void RectTransform::SetAnchorMin(Vector2 v) {
    const Vector2 ap = GetAnchoredPosition();
    m_AnchorMin = v;
    Place(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    const Vector2 ap = GetAnchoredPosition();
    m_AnchorMax = v;
    Place(ap);
}

void RectTransform::SetPivot(Vector2 v) {
    const Vector2 ap = GetAnchoredPosition();
    m_Pivot = v;
    Place(ap);
}

Vector2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - Mul(m_SizeDelta, m_Pivot); }

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + Mul(m_SizeDelta, Vector2(1.0f, 1.0f) - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - GetOffsetMin();
    const Vector2 ap = GetAnchoredPosition() + Mul(shift, Vector2(1.0f, 1.0f) - m_Pivot);
    m_SizeDelta = m_SizeDelta - shift;
    Place(ap);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - GetOffsetMax();
    const Vector2 ap = GetAnchoredPosition() + Mul(shift, m_Pivot);
    m_SizeDelta = m_SizeDelta + shift;
    Place(ap);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = GetParentRectOrZero();
    if (axis == 0) m_SizeDelta.x = size - parent.width * (m_AnchorMax.x - m_AnchorMin.x);
    else m_SizeDelta.y = size - parent.height * (m_AnchorMax.y - m_AnchorMin.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.GetXMin(), r.GetYMin(), 0.0f), Vector3(r.GetXMin(), r.GetYMax(), 0.0f),
            Vector3(r.GetXMax(), r.GetYMax(), 0.0f), Vector3(r.GetXMax(), r.GetYMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform* t = GetTransform();
    for (Vector3& c : corners) c = t->TransformPoint(c);
    return corners;
}

void RectTransform::FollowParent() {
    const Vector2 reference = AnchorReference();
    if (m_PlacedParent != GetTransform()->GetParent()) {
        m_PlacedParent = GetTransform()->GetParent();
        m_PlacedReference = reference;
        return;
    }
    if (reference.x == m_PlacedReference.x && reference.y == m_PlacedReference.y) return;
    Transform* t = GetTransform();
    const Vector3 local = t->GetLocalPosition();
    t->SetLocalPosition({local.x + reference.x - m_PlacedReference.x, local.y + reference.y - m_PlacedReference.y, local.z});
    m_PlacedReference = reference;
}

}  // namespace Engine
