/*
 * Pins where lanes, cells and walls land when a view or range is split. The camera lanes and the
 * boundary walls take their numbers from the main camera: the view is twice the orthographic size
 * high, that height times the aspect wide, and centred on zero. Grid is given its ranges directly,
 * so its tests need no fixture. Refused input matters as much as the geometry: a camera split
 * without a usable view yields no lanes, while a refused Grid split leaves the earlier one
 * standing.
 */
#include <vector>

#include "BaseLib/Framework/Scene/Boundary.h"
#include "BaseLib/Framework/Scene/CameraViewSwimlane.h"
#include "BaseLib/Framework/Scene/Grid.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::Vector3;
using Floats = std::vector<float>;

Floats Centres(const std::vector<Swimlane>& lanes) {
    Floats out;
    for (const Swimlane& lane : lanes) out.push_back(lane.AxisPos);
    return out;
}

// A size mismatch leaves only this helper, not the calling test, and keeps the loop from indexing
// past the shorter list.
void ExpectFloats(const Floats& actual, const Floats& expected, int count) {
    ASSERT_EQ(actual.size(), expected.size()) << count;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << count << " #" << i;
}

class LanesTest : public SceneKitTest::Fixture {};

TEST_F(LanesTest, CameraViewLaneCentresForOneToFiveLanes) {
    Engine::Camera* camera = MakeMainCamera(5.0f);
    camera->SetAspect(0.6f);  // view 6 units wide
    const float W = 6.0f;
    // Centre i of n lanes lies at W * ((i + 0.5) / n - 0.5). With four lanes the first is 6 *
    // (0.125 - 0.5) = -2.25, which is -3W/8.
    const Floats expected[] = {
        {0},
        {-W / 4, W / 4},
        {-W / 3, 0, W / 3},
        {-3 * W / 8, -W / 8, W / 8, 3 * W / 8},
        {-2 * W / 5, -W / 5, 0, W / 5, 2 * W / 5},
    };
    for (int count = 1; count <= 5; ++count) {
        CameraViewSwimlane view(count, true);
        EXPECT_EQ(view.GetSwimlaneCount(), count);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(view.GetSwimlanes(), nullptr) << count;
        ExpectFloats(Centres(*view.GetSwimlanes()), expected[count - 1], count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ((*view.GetSwimlanes())[std::size_t(i)].Order, i);
            EXPECT_NEAR((*view.GetSwimlanes())[std::size_t(i)].Size, W / float(count), 1e-5f);
        }
    }
}

TEST_F(LanesTest, NoSplitWithoutASuitableCameraOrCount) {
    EXPECT_EQ(CameraViewSwimlane(3, true).GetSwimlanes(), nullptr);  // no main camera
    // With a camera registered from here on, the next refusals come from the arguments or the
    // projection.
    Engine::Camera* camera = MakeMainCamera(5.0f);
    EXPECT_EQ(CameraViewSwimlane(3, false).GetSwimlanes(), nullptr);
    EXPECT_EQ(CameraViewSwimlane(0, true).GetSwimlanes(), nullptr);
    camera->SetOrthographic(false);
    CameraViewSwimlane perspective(4, true);
    EXPECT_EQ(perspective.GetSwimlanes(), nullptr);
    // The count is kept although nothing was split, so a null lane list is the sign of refusal,
    // not a count of zero.
    EXPECT_EQ(perspective.GetSwimlaneCount(), 4);
    camera->SetOrthographic(true);
    // A view of no height has no width either, so there is nothing to divide.
    camera->SetOrthographicSize(0);
    EXPECT_EQ(CameraViewSwimlane(4, true).GetSwimlanes(), nullptr);
}

TEST(Grid, LanesAreCentredOnZeroAndRefusalsKeepTheLastSplit) {
    Grid grid;
    EXPECT_EQ(grid.GetSwimlanes(), nullptr);
    // The range 10 to 16 gives only its width: 6 / 3 makes lanes of 2, and the offset of 10 is
    // dropped from the centres.
    grid.SplitSwimlanes(10, 16, 3);
    ExpectFloats(Centres(*grid.GetSwimlanes()), {-2, 0, 2}, 3);
    // No lanes asked for, then a range of no width. Both are refused, and the three lanes from
    // above must survive.
    grid.SplitSwimlanes(0, 6, 0);
    grid.SplitSwimlanes(6, 6, 2);
    EXPECT_EQ(grid.GetSwimlanes()->size(), 3u);
}

TEST(Grid, CellsByCountAndBySize) {
    Grid grid;
    Cell cell;
    EXPECT_FALSE(grid.FindCell(0, cell));
    // The integer arguments ask for 4 by 2 cells, so each is 4 / 4 by 2 / 2 units. The float calls
    // below give cell sizes instead.
    grid.SplitCells(0, 4, 0, 2, 4, 2);
    EXPECT_EQ(grid.GetHorizontalCount(), 4);
    EXPECT_EQ(grid.GetVerticalCount(), 2);
    const float xs[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const Cell& c = grid.GetCell(col, row);
            // Cells are numbered along the row first, starting with the bottom row.
            EXPECT_EQ(c.Order, row * 4 + col);
            EXPECT_EQ(c.Size, Vector3(1, 1, 0));
            EXPECT_EQ(c.Pos, Vector3(xs[col], row == 0 ? -0.5f : 0.5f, 0));
        }
    // 5 is 1 * 4 + 1: row 1, column 1.
    ASSERT_TRUE(grid.FindCell(5, cell));
    EXPECT_EQ(cell.Pos, Vector3(-0.5f, 0.5f, 0));
    EXPECT_FALSE(grid.FindCell(-1, cell));
    // A failed lookup clears the cell, so the values found for 5 do not linger.
    EXPECT_EQ(cell.Order, 0);
    EXPECT_EQ(cell.Pos, Vector3::Zero());
    EXPECT_FALSE(grid.FindCell(8, cell));

    grid.SplitCells(0, 4, 0, 2, 1.5f, 1.0f);  // truncated: 2 by 2
    EXPECT_EQ(grid.GetHorizontalCount(), 2);
    EXPECT_EQ(grid.GetVerticalCount(), 2);
    // 4 / 1.5 is cut to 2 columns. They span 3 units, not 4, and are centred again, which puts the
    // right column at 0.75.
    EXPECT_EQ(grid.GetCell(1, 1).Pos, Vector3(0.75f, 0.5f, 0));
    grid.SplitCells(0, 4, 0, 2, 4.0f, 1.0f);  // only one cell wide: refused
    EXPECT_EQ(grid.GetHorizontalCount(), 2);
}

TEST_F(LanesTest, BoundaryFencesTheView) {
    Engine::Camera* camera = MakeMainCamera(5.0f);
    // The view is now 5 wide and 10 high, with edges at 2.5 and 5.
    camera->SetAspect(0.5f);
    Engine::GameObject* fence = Engine::GameObject::Create("Boundary");
    // Kept inactive while it is assembled, so the boundary does not start before its sides are
    // assigned.
    fence->SetActive(false);
    auto* boundary = fence->AddComponent<Boundary>();
    BoxCollider2D* walls[4];
    for (int i = 0; i < 4; ++i) {
        walls[i] = Engine::GameObject::Create("Wall", fence->GetTransform())->AddComponent<BoxCollider2D>();
        // An odd scale on purpose: the boundary has to reset it to one, or the collider sizes
        // would be multiplied.
        walls[i]->GetTransform()->SetLocalScale({3, 3, 3});
        boundary->Sides[std::size_t(i)] = walls[i];
    }
    fence->SetActive(true);
    Frame();  // Start
    EXPECT_EQ(boundary->Camera.Get(), camera);
    // Walls are 1.5 thick and overlap at the corners: 10 + 2 * 1.5 = 13 high. The centre sits half
    // a thickness outside the edge, at 2.5 + 0.75 = 3.25.
    EXPECT_EQ(walls[0]->Size, Engine::Vector2(1.5f, 13));
    EXPECT_EQ(walls[0]->GetTransform()->GetLocalPosition(), Vector3(-3.25f, 0, 0));
    EXPECT_EQ(walls[1]->GetTransform()->GetLocalPosition(), Vector3(3.25f, 0, 0));
    EXPECT_EQ(walls[2]->Size, Engine::Vector2(8, 1.5f));
    EXPECT_EQ(walls[2]->GetTransform()->GetLocalPosition(), Vector3(0, 5.75f, 0));
    EXPECT_EQ(walls[3]->GetTransform()->GetLocalPosition(), Vector3(0, -5.75f, 0));
    EXPECT_EQ(walls[3]->GetTransform()->GetLocalScale(), Vector3::One());

    // Offsets push the walls out; a perspective camera places nothing.
    auto* pushed = Make<Boundary>("Pushed");
    pushed->Offsets = {1, 2, -1};
    // Empty sides are skipped. The x offset of 1 moves the left wall to -4.25 and widens the top
    // one to 8 + 2 * 1 = 10; the y offset of 2 does the same for the other axis, and -1 becomes z.
    pushed->Sides = {walls[0], nullptr, walls[2], nullptr};
    Frame();
    EXPECT_EQ(walls[0]->Size, Engine::Vector2(1.5f, 17));
    EXPECT_EQ(walls[0]->GetTransform()->GetLocalPosition(), Vector3(-4.25f, 0, -1));
    EXPECT_EQ(walls[2]->Size, Engine::Vector2(10, 1.5f));
    EXPECT_EQ(walls[2]->GetTransform()->GetLocalPosition(), Vector3(0, 7.75f, -1));

    camera->SetOrthographic(false);
    auto* blind = Make<Boundary>("Blind");
    blind->Sides = {walls[0], walls[1], walls[2], walls[3]};
    Frame();
    EXPECT_EQ(walls[0]->GetTransform()->GetLocalPosition(), Vector3(-4.25f, 0, -1));
}

}  // namespace
