#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Sizes a layout group reads from a child instead of the child's graphic.
class LayoutElement final : public UIBehaviour {
public:
    LayoutElement() { GetRectTransform()->Register(this); }

    bool m_IgnoreLayout = false;
    float m_PreferredWidth = -1.0f;   // < 0: not set
    float m_PreferredHeight = -1.0f;
};

// Places the active children of its object in a row or a column, in sibling order, inside the
// padding, `spacing` apart, the whole run aligned by `childAlignment`. With child-control on an
// axis the group sets the children's size on it: the child's preferred size (LayoutElement,
// else its graphic's), or with force-expand an equal share of the room. Without control the
// child keeps its size and force-expand only widens its slot. Children are anchored at the
// group's top-left corner with their own pivot. Runs in the canvas layout pass.
class LayoutGroup : public UIBehaviour {
public:
    RectOffset m_Padding;
    float m_Spacing = 0.0f;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = false;
    bool m_ChildForceExpandHeight = false;

    void ArrangeChildren();

protected:
    explicit LayoutGroup(bool vertical) : m_Vertical(vertical) { GetRectTransform()->Register(this); }

private:
    bool m_Vertical;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Engine
