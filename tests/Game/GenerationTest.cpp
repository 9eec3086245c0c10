#include "Game/GameFixture.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "BaseLib/Framework/Scene/Random.h"

namespace GameTest {
namespace {

using Game::BlockPlace;
using Game::CombustibleGroupC;
using Game::FireSwimlaneM;

std::vector<int> Rows(const std::vector<BlockPlace>& places) {
    std::vector<int> rows;
    for (const auto& p : places) rows.push_back(p.Elevation);
    return rows;
}

// Hand-built layouts: lanes made but never started (no frame runs), groups put on given rows,
// the lanes' draws scripted.
class Generation : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        BuildScene();
        FireSwimlaneM::SetRandomDraw([this](int lo, int hi) {
            Asked.emplace_back(lo, hi);
            if (Script.empty()) {
                ADD_FAILURE() << "unexpected draw in [" << lo << ", " << hi << ")";
                return lo;
            }
            const int v = Script.front();
            Script.pop_front();
            return v;
        });
    }
    FireSwimlaneM& Lane(int order) {
        while (static_cast<int>(m_Lanes.size()) <= order) {
            Game::FireSwimlaneC* lane = Game::FireSwimlaneG::GetSingleton().Generate();
            lane->SetOrder(static_cast<int>(m_Lanes.size()));
            m_Lanes.push_back(lane->GetModel());
        }
        return *m_Lanes[static_cast<std::size_t>(order)];
    }
    CombustibleGroupC* Put(int order, int fuse, int end) {
        return Lane(order).GenerateCombustibleGroup(BlockPlace(fuse), BlockPlace(end));
    }
    bool Step(int order, int& fuse, int& end) {
        BlockPlace f, e;
        const bool accepted = Lane(order).CanGenerateCombustibleGroup(f, e);
        fuse = f.Elevation;
        end = e.Elevation;
        return accepted;
    }

    std::deque<int> Script;
    std::vector<std::pair<int, int>> Asked;

private:
    std::vector<FireSwimlaneM*> m_Lanes;
};

TEST_F(Generation, WorkedExampleDrawsTheEndAmongSixSevenAndNine) {
    Game::Shared::s_FirstSwimlaneOrder = 1;
    Put(0, 0, 3);  // this lane's previous group: minElevation 4
    Put(1, 3, 8);  // another lane's waiting group, reachable through it
    Script = {4, 2};
    int fuse = 0, end = 0;
    ASSERT_TRUE(Step(0, fuse, end));
    EXPECT_EQ(fuse, 4);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(Asked, (std::vector<std::pair<int, int>>{{4, 9}, {0, 3}}));
}

TEST_F(Generation, EndRowCandidates) {
    struct Case {
        int fuse;
        std::vector<int> range, ends, expected;
    };
    const std::vector<Case> cases = {
        {0, {}, {}, {2, 3, 4, 5}},            // nothing occupied: every height
        {4, {1, 5}, {3}, {6, 7, 8, 9}},       // occupied rows all below fuse + 2
        {0, {1, 9}, {}, {}},                  // occupied above fuse + 5, nothing between: refused
        {0, {1, 2, 4, 9}, {}, {2, 4}},        // only occupied rows within the heights
        {0, {3}, {4}, {3, 5}},                // occupied up to 3, then free rows; end rows removed
        {4, {4, 5, 6, 7}, {8}, {6, 7, 9}},    // the worked example
    };
    for (const auto& c : cases) {
        std::vector<BlockPlace> range, ends;
        for (int r : c.range) range.emplace_back(r);
        for (int r : c.ends) ends.emplace_back(r);
        const auto found = FireSwimlaneM::FindEndBlockPlace(BlockPlace(c.fuse), range, ends);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(Rows(*found), c.expected) << "fuse " << c.fuse;
    }
    EXPECT_FALSE(FireSwimlaneM::FindEndBlockPlace(BlockPlace(-1), {}, {}).has_value());
}

TEST_F(Generation, RowLimitBoundaryAndFirstLaneStacking) {
    // Half height 5, camera at y 0: the row limit is 10 (10.5 rounds to the even row).
    EXPECT_EQ(FireSwimlaneM::GetMaxElevation(), 10);
    Game::Shared::s_FirstSwimlaneOrder = 0;
    int fuse = 0, end = 0;
    // A lane that is not the first, with no reachable source, generates nothing.
    EXPECT_FALSE(Step(1, fuse, end));
    Script = {1, 3};
    ASSERT_TRUE(Step(0, fuse, end));  // the level's very first step: fuse 0 or 1, heights 3 to 6
    EXPECT_EQ(fuse, 1);
    EXPECT_EQ(end, 6);

    Put(0, 5, 9);  // previous group ends one row below the limit: the limit test passes
    Script = {0, 0};
    ASSERT_TRUE(Step(0, fuse, end));
    EXPECT_EQ(fuse, 10);
    EXPECT_EQ(end, 12);

    Put(0, 8, 10);  // a lane whose previous group ends exactly on the limit is refused
    EXPECT_FALSE(Step(0, fuse, end));
    EXPECT_EQ(Asked.size(), 4u);
}

TEST_F(Generation, ReachabilityFollowsTheLowestPredecessorChain) {
    CombustibleGroupC* a = Put(0, 0, 4);
    CombustibleGroupC* b = Put(1, 2, 6);
    CombustibleGroupC* c = Put(0, 5, 8);
    CombustibleGroupC* d = Put(1, 7, 9);
    const std::vector<CombustibleGroupC*> all = {a, b, c, d};
    for (CombustibleGroupC* g : all) EXPECT_TRUE(FireSwimlaneM::CanIgnite(g, all));
    EXPECT_FALSE(FireSwimlaneM::CanIgnite(nullptr, all));
}

TEST_F(Generation, PredecessorTieFollowsTheLaterInEndOrder) {
    CombustibleGroupC* z = Put(0, 0, 3);  // the level's lowest group
    CombustibleGroupC* x = Put(0, 3, 5);  // same lane as z: unreachable itself
    CombustibleGroupC* y = Put(1, 3, 7);  // reachable through z
    CombustibleGroupC* g = Put(2, 5, 8);  // both x and y span row 5 with the same fuse row
    EXPECT_FALSE(FireSwimlaneM::CanIgnite(x, std::vector<CombustibleGroupC*>{y, x, z, g}));
    EXPECT_TRUE(FireSwimlaneM::CanIgnite(y, std::vector<CombustibleGroupC*>{y, x, z, g}));
    // Highest end first: y, then x; the later of the tie (x) is the one followed.
    EXPECT_FALSE(FireSwimlaneM::CanIgnite(g, std::vector<CombustibleGroupC*>{g, y, x, z}));
    EXPECT_TRUE(FireSwimlaneM::CanIgnite(g, std::vector<CombustibleGroupC*>{g, x, y, z}));
}

// Many levels of every lane count on the engine's seeded generator, the camera scrolling up a
// row at a time as the fire would carry it; every new group is checked the frame it appears.
class GenerationRun : public GameWorld {};

TEST_F(GenerationRun, FiveHundredLevelsKeepEveryInvariant) {
    BuildScene();
    Framework::GameStateInfo::GetSingleton().Update(GameState::Playing);  // no entry animations
    auto& groups = Game::CombustibleGroupG::GetSingleton();
    int total = 0, stacked = 0;
    for (int level = 0; level < 500; ++level) {
        const int n = 2 + level % 4;
        Game::Shared::s_SwimlaneCount = n;
        Camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        const auto orders = *Framework::Random::Range(0, n, n, n == 2);
        Game::Shared::s_FirstSwimlaneOrder = orders[0];
        for (int order : orders) Game::FireSwimlaneG::GetSingleton().Generate()->SetOrder(order);
        std::set<std::int64_t> seen;
        std::map<int, int> laneTop;  // highest end row per lane so far
        auto check = [&] {
            const auto elements = groups.GetElements();
            std::vector<CombustibleGroupC*> prefix;
            for (const auto& handle : elements) {
                CombustibleGroupC* g = handle.Get();
                if (!g) continue;
                prefix.push_back(g);
                if (!seen.insert(g->GetInstanceID()).second) continue;
                ++total;
                const int height = g->GetEndBlockElevation() - g->GetFuseBlockElevation() + 1;
                ASSERT_GE(height, 3);
                ASSERT_LE(height, 6);
                const auto top = laneTop.find(g->SwimlaneOrder);
                if (top != laneTop.end()) {
                    ASSERT_GT(g->GetFuseBlockElevation(), top->second) << "overlap in a lane";
                }
                laneTop[g->SwimlaneOrder] = g->GetEndBlockElevation();
                std::vector<CombustibleGroupC*> ordered = prefix;
                std::stable_sort(ordered.begin(), ordered.end(), [](auto* p, auto* q) {
                    return p->GetEndBlockElevation() > q->GetEndBlockElevation();
                });
                // Only the first lane may stack groups without a source, and only on the first screen.
                const bool firstScreenStack = g->SwimlaneOrder == orders[0] && g->GetFuseBlockElevation() <= 11;
                if (!FireSwimlaneM::CanIgnite(g, ordered)) {
                    ASSERT_TRUE(firstScreenStack) << "unreachable group at level " << level;
                    ++stacked;
                }
            }
        };
        for (int f = 0; f < 12; ++f) {
            Engine::Application::Frame(0.05f);
            check();
            if (HasFatalFailure()) return;
        }
        for (int row = 1; row <= 24; ++row) {
            Camera->GetTransform()->SetPosition({0.0f, static_cast<float>(row), -10.0f});
            for (const auto& lane : Game::FireSwimlaneG::GetSingleton().GetElements())
                if (lane) lane->GenerateCombustibleGroup();
            for (int f = 0; f < 3; ++f) {
                Engine::Application::Frame(0.05f);
                check();
                if (HasFatalFailure()) return;
            }
            Model().ReleaseOutCombustibleGroup();
        }
        Model().Release();
        Engine::Application::Frame(0.05f);
    }
    EXPECT_GT(total, 500 * 8);
    RecordProperty("groups", total);
    RecordProperty("firstScreenStacks", stacked);
}

}  // namespace
}  // namespace GameTest
