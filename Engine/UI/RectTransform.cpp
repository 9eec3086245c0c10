/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the Transform's local position in
 * step with them. Rectangles are computed on demand up the chain of parents, so a resized parent
 * shows at once in a child's size, but the child's position follows only in FollowParent. The link
 * between the two is the anchor reference recorded at the last placement, together with the parent
 * it was taken in. Anchored positions are measured from that record, and Place renews it.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"

#include <typeinfo>

namespace Engine {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// Adopts the Transform where it stands: only the reference is recorded, the local position is not
// touched.
RectTransform::RectTransform() {
    m_PlacedReference = AnchorReference();
    m_PlacedParent = GetTransform()->GetParent();
}

RectTransform* RectTransform::Of(GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (RectTransform* rt = Find(gameObject)) return rt;
    return gameObject->AddComponent<RectTransform>();
}

void RectTransform::Register(Graphic* g) { m_Graphic = Ref<Graphic>(g); }
void RectTransform::Register(LayoutGroup* g) { m_LayoutGroup = Ref<LayoutGroup>(g); }
void RectTransform::Register(Canvas* c) { m_Canvas = Ref<Canvas>(c); }
void RectTransform::Register(LayoutElement* e) { m_LayoutElement = Ref<LayoutElement>(e); }

// The class is final, so comparing exact types misses nothing and makes the static_cast valid.
RectTransform* RectTransform::Find(const GameObject* gameObject) {
    if (!gameObject) return nullptr;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
        Component* c = gameObject->GetComponentAt(i);
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

RectTransform* RectTransform::GetParentRect() const {
    const Transform* parent = GetTransform()->GetParent();
    if (!parent) return nullptr;
    RectTransform* cached = m_ParentRect.Get();
    // A parent without one is asked again each time: it may get one later.
    if (parent != m_ParentRectOf || !cached) {
        cached = Find(parent->GetGameObject());
        m_ParentRect = Ref<RectTransform>(cached);
        m_ParentRectOf = parent;
    }
    return cached;
}

Rect RectTransform::GetParentRectOrZero() const {
    const RectTransform* parent = GetParentRect();
    return parent ? parent->GetRect() : Rect();
}

// The pivot picks the point between the anchors on each axis. A parent rect from x -100, 200 wide,
// with anchors 0 to 1 and pivot 0.25 gives -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = GetParentRectOrZero();
    const Vector2 anchor = Lerp2(m_AnchorMin, m_AnchorMax, m_Pivot);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Rect RectTransform::GetRect() const {
    const Rect parent = GetParentRectOrZero();
    // Parent width 200, anchors 0 to 1 and size delta -20 give 180; with pivot 0.5 the rect then
    // starts at x -90.
    const Vector2 size = Mul(parent.GetSize(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return Rect(Vector2(-m_Pivot.x * size.x, -m_Pivot.y * size.y), size);
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector3 local = GetTransform()->GetLocalPosition();
    // The recorded reference is used even if the parent has since been resized; a fresh one would
    // make the anchored position jump until the next FollowParent.
    const Vector2 reference = m_PlacedParent == GetTransform()->GetParent() ? m_PlacedReference : AnchorReference();
    return Vector2(local.x, local.y) - reference;
}

// Reads the current anchors and pivot, so callers store new ones first. The local z is kept.
void RectTransform::Place(Vector2 anchoredPosition) {
    m_PlacedReference = AnchorReference();
    m_PlacedParent = GetTransform()->GetParent();
    Transform* t = GetTransform();
    const Vector3 local = t->GetLocalPosition();
    t->SetLocalPosition({m_PlacedReference.x + anchoredPosition.x, m_PlacedReference.y + anchoredPosition.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 v) { Place(v); }

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition) {
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_SizeDelta = sizeDelta;
    Place(anchoredPosition);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Read before the anchor changes: after a change of parent it is worked out from the current
    // anchors.
    const Vector2 ap = GetAnchoredPosition();
    m_AnchorMin = v;
    Place(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    const Vector2 ap = GetAnchoredPosition();
    m_AnchorMax = v;
    Place(ap);
}

// With equal anchors the local position stays and the rectangle shifts around it; with stretched
// anchors the reference moves along with the pivot.
void RectTransform::SetPivot(Vector2 v) {
    const Vector2 ap = GetAnchoredPosition();
    m_Pivot = v;
    Place(ap);
}

// Anchored x 10, size delta 100 and pivot 0.5 give an offset min of -40 and an offset max of 60.
Vector2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - Mul(m_SizeDelta, m_Pivot); }

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + Mul(m_SizeDelta, Vector2(1.0f, 1.0f) - m_Pivot);
}

// Moves the min corner and leaves the max one in place. From offsets -40 and 60 at pivot 0.5,
// setting -20 gives shift 20, anchored x 10 + 10 = 20 and size delta 80, so the max is still 20 +
// 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 shift = v - GetOffsetMin();
    const Vector2 ap = GetAnchoredPosition() + Mul(shift, Vector2(1.0f, 1.0f) - m_Pivot);
    m_SizeDelta = m_SizeDelta - shift;
    Place(ap);
}

// The mirror case: the position moves by the pivot's share of the shift, so the min corner stays.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 shift = v - GetOffsetMax();
    const Vector2 ap = GetAnchoredPosition() + Mul(shift, m_Pivot);
    m_SizeDelta = m_SizeDelta + shift;
    Place(ap);
}

// Solves the size formula for the size delta: 150 wide in a parent of 200 with anchors 0 to 1
// stores -50. No Place is needed, as the anchor reference does not depend on the size delta.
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
    // Under a new parent the old reference means nothing, so the element stays put and only the
    // record is renewed.
    if (m_PlacedParent != GetTransform()->GetParent()) {
        m_PlacedParent = GetTransform()->GetParent();
        m_PlacedReference = reference;
        return;
    }
    if (reference.x == m_PlacedReference.x && reference.y == m_PlacedReference.y) return;
    Transform* t = GetTransform();
    const Vector3 local = t->GetLocalPosition();
    // Adds the difference to the present position, so moves made directly on the Transform
    // survive. A reference going from -50 to -80 takes local x 10 to -20, and the anchored x stays
    // 60.
    t->SetLocalPosition({local.x + reference.x - m_PlacedReference.x, local.y + reference.y - m_PlacedReference.y, local.z});
    m_PlacedReference = reference;
}

}  // namespace Engine
