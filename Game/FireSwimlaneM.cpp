/*
 * Grows a lane upwards, one group per step. A step picks a fuse row and an end row, builds the
 * group between them and schedules the next step 0.1 s later; the chain ends at the first step
 * that finds no place. Except for the first groups, fuse rows are taken from the span of a group
 * that the fire can already reach from the bottom, so it can pass from lane to lane. The group
 * list, the draw function and the two events are shared by all lanes, while the counts belong to
 * one.
 */
#include "Game/FireSwimlaneM.h"

#include <algorithm>

#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Tween/Tween.h"
#include "Game/CombustibleGroupG.h"
#include "Game/EndBlockC.h"
#include "Game/FuseBlockC.h"
#include "Game/Screens/SwimlaneGroupAimPanel.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace {
// The game's own draws again, and no handlers.
const Engine::StateReset c_Reset{Engine::ResetStage::Game, [] {
    FireSwimlaneM::GroupIgnited.Clear();
    FireSwimlaneM::GroupBurned.Clear();
    FireSwimlaneM::SetRandomDraw({});
}};
}  // namespace

FireSwimlaneM::FireSwimlaneM(Engine::Object* owner, Engine::Transform* fireSwimlaneTrans)
    : m_Owner(owner), m_FireSwimlaneTrans(fireSwimlaneTrans) {}

// The upper bound is exclusive. Results are used as vector indices, so a draw function set from
// outside must keep to the range.
int FireSwimlaneM::Draw(int minIncl, int maxExcl) {
    return s_Draw ? s_Draw(minIncl, maxExcl) : Engine::Random::Range(minIncl, maxExcl);
}

// Covers the groups of every lane, leaving out handles whose group is gone.
std::vector<CombustibleGroupC*> FireSwimlaneM::GetAllGroups() {
    std::vector<CombustibleGroupC*> groups;
    for (const auto& handle : CombustibleGroupG::GetSingleton().GetElements())
        if (CombustibleGroupC* group = handle.Get()) groups.push_back(group);
    return groups;
}

void FireSwimlaneM::GenerateCombustibleGroup() {
    BlockPlace fuse;
    BlockPlace end;
    // Nothing is scheduled on this path, so the chain rests until someone calls this method again.
    if (!CanGenerateCombustibleGroup(fuse, end)) return;
    GenerateCombustibleGroup(fuse, end);
    GenerateNextCombustibleGroup();
}

void FireSwimlaneM::GenerateNextCombustibleGroup() {
    // Targets the lane, so a released lane's chain stops instead of running on a dead lane.
    Engine::Sequence::Create()
        .SetTarget(m_FireSwimlaneTrans.Get())
        .AppendInterval(0.1f)
        .AppendCallback([this] { GenerateCombustibleGroup(); });
}

bool FireSwimlaneM::CanGenerateCombustibleGroup(BlockPlace& nextFuseBlockPlace, BlockPlace& nextEndBlockPlace) {
    nextFuseBlockPlace = BlockPlace(0);
    nextEndBlockPlace = BlockPlace(0);
    // One row above this lane's previous end block, so groups in a lane can't overlap.
    const int minElevation = m_PreGroupEndBlockPlace.Elevation + 1;
    if (GetMaxElevation() < minElevation) return false;
    const CombustibleGroupC* source = FindHighestIgniteGroup(minElevation);
    if (!source) {
        // With no reachable group to start from, only the first lane may begin, and only within
        // the first screen, measured at camera height 0.
        if (Order != Shared::s_FirstSwimlaneOrder || minElevation > GetMaxElevation(0.0f)) return false;
        nextFuseBlockPlace = BlockPlace(minElevation + Draw(0, 2));
        return GetDefaultEndBlockPlace(nextFuseBlockPlace, nextEndBlockPlace);
    }
    // The new fuse must lie above the source's fuse and no higher than its end row. A source on
    // rows 2 to 5 with minElevation 4 gives 4 or 5.
    const int low = std::max(source->GetFuseBlockElevation() + 1, minElevation);
    nextFuseBlockPlace = BlockPlace(Draw(low, source->GetEndBlockElevation() + 1));

    std::vector<BlockPlace> fuseRows, boxRows, endRows;
    GetCombustibleBlockPlaceInRange(minElevation, fuseRows, boxRows, endRows);
    std::vector<BlockPlace> occupied = fuseRows;
    occupied.insert(occupied.end(), boxRows.begin(), boxRows.end());
    std::vector<BlockPlace> range;
    // Keeps rows that hold a fuse or a box in some lane but no end block in any.
    for (const BlockPlace& row : DeleteDuplicate(occupied))
        if (std::find(endRows.begin(), endRows.end(), row) == endRows.end()) range.push_back(row);

    const auto candidates = FindEndBlockPlace(nextFuseBlockPlace, range, endRows);
    if (!candidates || candidates->empty()) return false;
    nextEndBlockPlace = (*candidates)[static_cast<std::size_t>(Draw(0, static_cast<int>(candidates->size())))];
    return true;
}

CombustibleGroupC* FireSwimlaneM::GenerateCombustibleGroup(BlockPlace fuseBlockPlace, BlockPlace endBlockPlace) {
    Engine::Transform* laneTrans = m_FireSwimlaneTrans.Get();
    if (!laneTrans) return nullptr;
    auto& generator = CombustibleGroupG::GetSingleton();
    // Both ends count: fuse row 4 and end row 7 make 4 rows. Generate reads the argument, so it
    // has to be set first.
    generator.SetArg({endBlockPlace.Elevation - fuseBlockPlace.Elevation + 1});
    CombustibleGroupC* group = generator.Generate();
    if (!group || !group->GetModel() || !group->GetEndBlock()) return nullptr;
    group->SwimlaneOrder = Order;
    group->SetIgnitedEvent(m_Owner, [this] { GroupIgnitedCallback(); });
    group->SetBurnedEvent(m_Owner, [this] { GroupBurnedCallback(); });
    group->InitElevation(laneTrans, fuseBlockPlace.Elevation);
    m_PreGroupEndBlockPlace = BlockPlace(group->GetEndBlock()->GetElevation());
    return group;
}

// Tries the groups from the highest end row down and returns the first the fire can reach, or
// null.
CombustibleGroupC* FireSwimlaneM::FindHighestIgniteGroup(int minElevation) {
    std::vector<CombustibleGroupC*> ordered = GetAllGroups();
    if (ordered.empty()) return nullptr;
    std::stable_sort(ordered.begin(), ordered.end(), [](const CombustibleGroupC* a, const CombustibleGroupC* b) {
        return a->GetModel() && b->GetModel() && a->GetEndBlockElevation() > b->GetEndBlockElevation();
    });
    for (CombustibleGroupC* group : ordered)
        if (group->GetModel() && group->GetEndBlockElevation() >= minElevation && CanIgnite(group, ordered))
            return group;
    return nullptr;
}

// Follows the fire backwards: from a group to one in another lane that starts lower and spans this
// fuse row, until the lowest fuse row of all is reached. With lane 0 on rows 0-3 and 5-8 and lane
// 1 on 2-5, the upper group steps from fuse 5 to 2 to 0, which gives true.
bool FireSwimlaneM::CanIgnite(const CombustibleGroupC* combustibleGroup,
                              std::span<CombustibleGroupC* const> groupElements) {
    int lowestFuse = INT_MAX;
    for (const CombustibleGroupC* g : groupElements)
        if (g && g->GetModel()) lowestFuse = std::min(lowestFuse, g->GetFuseBlockElevation());
    const CombustibleGroupC* current = combustibleGroup;
    // The fuse row strictly falls at every step, so this ends.
    while (true) {
        if (!current || !current->GetModel() || !current->GetFuseBlock()) return false;
        const int fuse = current->GetFuseBlockElevation();
        if (fuse == lowestFuse) return true;
        const CombustibleGroupC* next = nullptr;
        for (const CombustibleGroupC* g : groupElements) {
            if (!g || !g->GetModel() || g->SwimlaneOrder == current->SwimlaneOrder) continue;
            if (g->GetFuseBlockElevation() >= fuse || g->GetEndBlockElevation() < fuse) continue;
            // Lowest fuse row; among equals the later one in the list.
            if (!next || g->GetFuseBlockElevation() <= next->GetFuseBlockElevation()) next = g;
        }
        if (!next) return false;
        current = next;
    }
}

// The row one unit above the top edge of a view centred at height offset, so groups can start just
// out of sight.
int FireSwimlaneM::GetMaxElevation(float offset) {
    return BlockPlace::GetElevation(Shared::GetOrthographicHeight() + 1.0f + offset);
}

int FireSwimlaneM::GetMaxElevation() {
    const Engine::Camera* camera = Shared::GetActiveCamera();
    // Below every row from 0 up, so generation stops without a camera.
    if (!camera) return -1;
    return GetMaxElevation(camera->GetTransform()->GetPosition().y);
}

void FireSwimlaneM::GetCombustibleBlockPlaceInRange(int minElevation, std::vector<BlockPlace>& fuseBlockPlaces,
                                                    std::vector<BlockPlace>& combustibleBlockPlaces,
                                                    std::vector<BlockPlace>& endBlockPlaces) {
    std::vector<BlockPlace> fuses, boxes, ends;
    for (const CombustibleGroupC* group : GetAllGroups()) {
        group->GetFuseBlockPlaces(fuses, minElevation);
        group->GetCombustibleBlockPlaces(boxes, minElevation);
        group->GetEndBlockPlaces(ends, minElevation);
    }
    fuseBlockPlaces = DeleteDuplicate(fuses);
    combustibleBlockPlaces = DeleteDuplicate(boxes);
    endBlockPlaces = DeleteDuplicate(ends);
}

std::vector<BlockPlace> FireSwimlaneM::DeleteDuplicate(std::span<const BlockPlace> blockPlaces) {
    std::vector<BlockPlace> rows(blockPlaces.begin(), blockPlaces.end());
    // std::unique drops only adjacent equals, so sorting must come first: 5, 3, 5 becomes 3, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<BlockPlace> FireSwimlaneM::GetDefaultEndBlockPlaces(BlockPlace fuseBlockPlace) {
    std::vector<BlockPlace> rows;
    for (int height = Shared::c_BlockCountMin; height <= Shared::c_BlockCountMax; ++height)
        rows.emplace_back(fuseBlockPlace.Elevation + height - 1);
    return rows;
}

bool FireSwimlaneM::GetDefaultEndBlockPlace(BlockPlace fuseBlockPlace, BlockPlace& endBlockPlace) {
    const auto rows = GetDefaultEndBlockPlaces(fuseBlockPlace);
    endBlockPlace = rows[static_cast<std::size_t>(Draw(0, static_cast<int>(rows.size())))];
    return true;
}

// Lists the rows where a group with this fuse may end; a negative fuse row gives no list at all,
// which differs from an empty one. If the limits were 2 and 4, fuse 4 would allow 5 to 7. A range
// of 2 to 5 then keeps 5 and adds 6 and 7 above it; with 6 excepted, 5 and 7 remain.
std::optional<std::vector<BlockPlace>> FireSwimlaneM::FindEndBlockPlace(
    BlockPlace fuseBlockPlace, std::span<const BlockPlace> endBlockPlacesRange,
    std::span<const BlockPlace> exceptEndBlockPalces) {
    const int fuse = fuseBlockPlace.Elevation;
    if (fuse < 0) return std::nullopt;
    const int lo = fuse + Shared::c_BlockCountMin - 1;
    const int hi = fuse + Shared::c_BlockCountMax - 1;
    std::vector<BlockPlace> candidates;
    const int highest = endBlockPlacesRange.empty() ? INT_MIN : std::max_element(endBlockPlacesRange.begin(),
                                                                                 endBlockPlacesRange.end())->Elevation;
    if (endBlockPlacesRange.empty() || highest < lo) {
        candidates = GetDefaultEndBlockPlaces(fuseBlockPlace);
    } else {
        const int top = std::min(highest, hi);
        for (const BlockPlace& row : endBlockPlacesRange)
            if (row.Elevation >= lo && row.Elevation <= top) candidates.push_back(row);
        // Rows above the highest one in the range are offered too; a range reaching past hi adds
        // none.
        if (highest <= hi)
            for (int row = highest + 1; row <= hi; ++row) candidates.emplace_back(row);
    }
    std::vector<BlockPlace> result;
    for (const BlockPlace& row : DeleteDuplicate(candidates))
        if (std::find(exceptEndBlockPalces.begin(), exceptEndBlockPalces.end(), row) == exceptEndBlockPalces.end())
            result.push_back(row);
    return result;
}

void FireSwimlaneM::GroupIgnitedCallback() {
    ++IgnitedGroupCount;
    // The panel shows the count before the level tests for a win.
    if (auto* panel = SwimlaneGroupAimPanel::GetSingleton()) panel->SetIgintedGroupCount(Order, IgnitedGroupCount);
    GroupIgnited.Raise();
}

void FireSwimlaneM::GroupBurnedCallback() {
    // Counted before the event, so its handlers read the new number.
    ++BurnedGroupCount;
    GroupBurned.Raise();
}

// The + 1 makes the upper limit itself a possible result.
int FireSwimlaneM::GetAdjacentPlaceCount() { return Draw(c_AdjacentPlaceMin, c_AdjacentPlaceMax + 1); }

}  // namespace Vunel::Game
