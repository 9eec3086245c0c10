/*
 * Lays out a group's active children in one pass: collect them, size them, then walk a cursor
 * along the main axis and place each. Sizes sit in arrays indexed by axis (0 is x, 1 is y), so the
 * same code serves rows and columns. Each size must be known before the first child is placed,
 * because the alignment depends on the total length.
 */
#include "Engine/UI/LayoutGroup.h"

#include <vector>

#include "Engine/Core/Transform.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

namespace {

// An explicit 0 in the layout element counts as a size; a 0 from the graphic does not, and the
// child's current size is used.
float PreferredSize(RectTransform* rt, int axis) {
    if (auto* e = rt->GetLayoutElement(); e && e->IsActiveAndEnabled()) {
        const float v = axis == 0 ? e->m_PreferredWidth : e->m_PreferredHeight;
        if (v >= 0.0f) return v;
    }
    if (auto* g = rt->GetGraphic(); g && g->IsActiveAndEnabled()) {
        const Vector2 p = g->GetPreferredSize();
        if (p[axis] > 0.0f) return p[axis];
    }
    return rt->GetRect().GetSize()[axis];
}

}  // namespace

void LayoutGroup::ArrangeChildren() {
    struct Child {
        RectTransform* rt;
        float size[2];
    };
    std::vector<Child> children;
    Transform* t = GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) {
        GameObject* go = t->GetChild(i)->GetGameObject();
        if (!go->IsActiveInHierarchy()) continue;
        RectTransform* rt = RectTransform::Find(go);
        if (!rt) continue;
        if (auto* e = rt->GetLayoutElement(); e && e->IsActiveAndEnabled() && e->m_IgnoreLayout) continue;
        children.push_back({rt, {0.0f, 0.0f}});
    }
    // Past this point n is at least 1, which the divisions below need.
    if (children.empty()) return;

    const Rect rect = GetRectTransform()->GetRect();
    const float inner[2] = {rect.width - m_Padding.left - m_Padding.right, rect.height - m_Padding.top - m_Padding.bottom};
    const int main = m_Vertical ? 1 : 0;
    const int cross = 1 - main;
    const bool control[2] = {m_ChildControlWidth, m_ChildControlHeight};
    const bool expand[2] = {m_ChildForceExpandWidth, m_ChildForceExpandHeight};
    const int n = static_cast<int>(children.size());
    const float room = inner[main] - m_Spacing * static_cast<float>(n - 1);

    for (Child& c : children) {
        const Vector2 own = c.rt->GetRect().GetSize();
        for (int axis = 0; axis < 2; ++axis) c.size[axis] = control[axis] ? PreferredSize(c.rt, axis) : own[axis];
        if (control[cross] && expand[cross]) c.size[cross] = inner[cross];
        // Three children in 320 with spacing 10 leave a room of 300, so each gets 100.
        if (control[main] && expand[main]) c.size[main] = room / static_cast<float>(n);
    }
    float used = 0.0f;
    for (const Child& c : children) used += c.size[main];
    // Force-expand without control spreads the slots over the room; the children keep size.
    const float extra = expand[main] && !control[main] && room > used ? (room - used) / static_cast<float>(n) : 0.0f;
    // Two uncontrolled children of 50 in 200 with spacing 10: room 190, extra 45 each, total 200.
    const float total = used + extra * static_cast<float>(n) + m_Spacing * static_cast<float>(n - 1);

    const int a = static_cast<int>(m_ChildAlignment);
    // MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
    const float align[2] = {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};  // x from left, y from top
    // Main-axis start, measured from the padded top-left corner (y grows downward here).
    float cursor = (inner[main] - total) * align[main];
    for (Child& c : children) {
        const float slot = c.size[main] + extra;
        float offset[2];
        offset[main] = cursor + (slot - c.size[main]) * align[main];
        offset[cross] = (inner[cross] - c.size[cross]) * align[cross];
        cursor += slot + m_Spacing;

        const Vector2 pivot = c.rt->GetPivot();
        // The child's top-left lands at (left + offset x, -(top + offset y)) from the corner.
        const float left = m_Padding.left + offset[0];
        const float top = m_Padding.top + offset[1];
        // With both anchors on one point the size delta is the size itself. Local y grows up,
        // hence the minus: top 10, height 40, pivot 0.5 gives -10 - 20 = -30.
        c.rt->SetLayout({0.0f, 1.0f}, {0.0f, 1.0f}, {c.size[0], c.size[1]},
                        {left + pivot.x * c.size[0], -top - (1.0f - pivot.y) * c.size[1]});
    }
}

}  // namespace Engine
