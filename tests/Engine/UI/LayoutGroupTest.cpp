/*
 * Runs horizontal and vertical layout groups over the same children and checks where they end up.
 * Each case resets the process state, builds a canvas with a group and its children, and sets the
 * group's fields before ForceUpdateCanvases. The resulting world corners are then turned back into
 * group units and compared with the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/LayoutGroup.h"
#include "Engine/Core/StateReset.h"
#include "UIFixture.h"

namespace {

using Engine::TextAnchor;
using Engine::Vector2;

class LayoutGroupTest : public UITest::Fixture {};

// Child rectangles as (left, top) from the group's top-left corner plus size.
struct Placed {
    float left, top, width, height;
};

TEST_F(LayoutGroupTest, PlacesChildrenInSiblingOrder) {
    struct Case {
        const char* name;
        bool vertical;
        // The row is 60 + 8 + 100 = 168 wide, which leaves 202 of 370: centring shifts it by 101,
        // right alignment by 202. Across the row each child is aligned by itself, so heights 40
        // and 20 centre at 70 and 80 of 180.
        TextAnchor alignment;
        // Expand alone adds half of the spare 202 after each child, so B starts at 10 + 60 + 101 +
        // 8 = 179. With control as well, both become (370 - 8) / 2 = 181 wide. Control alone
        // shrinks A to its preferred 30 and puts B at 48.
        bool controlW, controlH, expandW, expandH;
        std::vector<Placed> expected;  // children 60 x 40 and 100 x 20 in a 400 x 200 group
    };
    // Padding left 10, right 20, top 5, bottom 15; spacing 8: room 370 x 180.
    const Case cases[] = {
        {"row, upper left", false, TextAnchor::UpperLeft, false, false, false, false, {{10, 5, 60, 40}, {78, 5, 100, 20}}},
        {"row, middle centre", false, TextAnchor::MiddleCenter, false, false, false, false,
         {{10 + 101, 5 + 70, 60, 40}, {10 + 169, 5 + 80, 100, 20}}},
        {"row, lower right", false, TextAnchor::LowerRight, false, false, false, false,
         {{10 + 202, 5 + 140, 60, 40}, {10 + 270, 5 + 160, 100, 20}}},
        {"row, control and expand both", false, TextAnchor::UpperLeft, true, true, true, true,
         {{10, 5, 181, 180}, {199, 5, 181, 180}}},
        {"row, expand without control", false, TextAnchor::UpperLeft, false, false, true, false,
         {{10, 5, 60, 40}, {10 + 60 + 101 + 8, 5, 100, 20}}},
        {"row, control takes preferred", false, TextAnchor::UpperLeft, true, false, false, false,
         {{10, 5, 30, 40}, {48, 5, 100, 20}}},
        {"column, upper centre", true, TextAnchor::UpperCenter, false, false, false, false,
         {{10 + 155, 5, 60, 40}, {10 + 135, 53, 100, 20}}},
    };
    for (const Case& c : cases) {
        Engine::ResetProcessState();
        Engine::Canvas* canvas = MakeCanvas();
        UITest::Box* groupBox = Make("Group", canvas, {0, 0}, {400, 200});
        // The two group types are siblings, so one branch is cast to the base to give the
        // conditional a common pointer type.
        Engine::LayoutGroup* g = c.vertical ? static_cast<Engine::LayoutGroup*>(groupBox->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>())
                                            : groupBox->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        g->m_Padding = {10, 20, 5, 15};
        g->m_Spacing = 8;
        g->m_ChildAlignment = c.alignment;
        g->m_ChildControlWidth = c.controlW;
        g->m_ChildControlHeight = c.controlH;
        g->m_ChildForceExpandWidth = c.expandW;
        g->m_ChildForceExpandHeight = c.expandH;
        // No case expects this offset, so a group that left A in place would fail.
        UITest::Box* a = Make("A", groupBox, {33, 33}, {60, 40});
        // It differs from the actual width of 60, so the results show whether the group controls
        // the width.
        a->GetGameObject()->AddComponent<Engine::LayoutElement>()->m_PreferredWidth = 30;
        // An inactive child between the two must take neither room nor spacing: B still starts at
        // 10 + 60 + 8 = 78.
        UITest::Box* hidden = Make("Hidden", groupBox, {0, 0}, {500, 500});
        hidden->GetGameObject()->SetActive(false);
        UITest::Box* b = Make("B", groupBox, {0, 0}, {100, 20});
        b->GetRectTransform()->SetPivot({0, 0});  // the child's own pivot is kept
        Engine::Canvas::ForceUpdateCanvases();
        const std::vector<UITest::Box*> children{a, b};
        for (std::size_t i = 0; i < children.size(); ++i) {
            // World corners are screen pixels at scale 0.5 around the group centred at (270, 480).
            const auto corners = children[i]->GetRectTransform()->GetWorldCorners();
            // Doubling undoes the 0.5 scale, and 200 moves the zero from the centre to the left
            // edge. A at screen x 175 gives -190 + 200 = 10.
            const float left = (corners[1].x - 270) * 2 + 200;
            // Screen y grows upwards while the table measures down from the top edge, hence the
            // subtraction from half the height.
            const float top = 100 - (corners[1].y - 480) * 2;
            const float width = (corners[2].x - corners[1].x) * 2;
            const float height = (corners[1].y - corners[0].y) * 2;
            const Placed& e = c.expected[i];
            EXPECT_NEAR(left, e.left, 1e-2f) << c.name << " child " << i;
            EXPECT_NEAR(top, e.top, 1e-2f) << c.name << " child " << i;
            EXPECT_NEAR(width, e.width, 1e-2f) << c.name << " child " << i;
            EXPECT_NEAR(height, e.height, 1e-2f) << c.name << " child " << i;
        }
    }
}

}  // namespace
