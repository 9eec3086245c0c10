#pragma once

#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Canvas;
class Graphic;
class LayoutElement;
class LayoutGroup;

// The rectangle of a UI element, placed in its parent's rectangle. Anchors (normalised points
// of the parent rectangle) give the reference the element is placed against: when min and max
// differ on an axis the element stretches with the parent on it. The pivot (normalised point
// of the element) is the Transform's local origin, and the point the anchored position places.
//
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect (local)     = (-pivot * size, size)
//   local position   = anchor reference + anchored position, where the anchor reference is
//                      the parent-rect point at lerp(anchorMin, anchorMax, pivot)
//   offsetMin / Max  = the element's corners relative to the anchor corners
//
// The Transform's local position stays the one truth (tweens move it), so the anchored
// position is read off it. When a parent's rectangle changes, the canvas layout pass
// (Canvas::ForceUpdateCanvases, run every frame before input and drawing) moves the child by
// how far its anchor reference moved, which keeps its anchored position. Setters of anchors
// and pivot keep the anchored position too. After a change of parent the anchored position is
// read afresh against the new parent (the local position is what SetParent kept).
class RectTransform final : public Component {
public:
    RectTransform();

    // The object's RectTransform, added when missing; null for a null object.
    static RectTransform* Of(GameObject* gameObject);
    // The object's RectTransform or null (an exact-type scan, cheaper than GetComponent).
    static RectTransform* Find(const GameObject* gameObject);

    // The UI elements on the same object, which register themselves (one of each kind), so the
    // layout and raycast passes find them without searching the components.
    Graphic* GetGraphic() const { return m_Graphic.Get(); }
    LayoutGroup* GetLayoutGroup() const { return m_LayoutGroup.Get(); }
    Canvas* GetCanvas() const { return m_Canvas.Get(); }
    LayoutElement* GetLayoutElement() const { return m_LayoutElement.Get(); }
    void Register(Graphic* g);
    void Register(LayoutGroup* g);
    void Register(Canvas* c);
    void Register(LayoutElement* e);

    Vector2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vector2 v);
    Vector2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v) { m_SizeDelta = v; }
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Anchors, size and anchored position at once (what a layout group sets).
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

    // Width (axis 0) or height (axis 1), keeping the anchors: changes sizeDelta only.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // In the element's local space (pivot at the origin).
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    RectTransform* GetParentRect() const;
    // The parent's rectangle in the parent's local space (zero without a RectTransform parent).
    Rect GetParentRectOrZero() const;

    // Layout pass: follows a changed parent rectangle (see above).
    void FollowParent();

private:
    Vector2 AnchorReference() const;
    void Place(Vector2 anchoredPosition);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    // The parent's RectTransform, looked up again when the parent changes.
    mutable Ref<RectTransform> m_ParentRect;
    mutable const Transform* m_ParentRectOf = nullptr;
    Ref<Graphic> m_Graphic;
    Ref<LayoutGroup> m_LayoutGroup;
    Ref<Canvas> m_Canvas;
    Ref<LayoutElement> m_LayoutElement;
    Vector2 m_PlacedReference;  // the anchor reference the local position was last placed against
    const Transform* m_PlacedParent = nullptr;  // ... in this parent: a new parent starts afresh
};

}  // namespace Engine
