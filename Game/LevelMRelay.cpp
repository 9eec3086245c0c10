// LevelM: the player's tap (relay or miss) and the tutorial hints.
#include <algorithm>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Game/AssetTree.h"
#include "Game/CombustibleGroupG.h"
#include "Game/FireSwimlaneG.h"
#include "Game/FuseBlockG.h"
#include "Game/LevelM.h"
#include "Game/RelayBlock.h"
#include "BaseLib/Framework/Presentation/AudioPlayer.h"
#include "Game/Screens/TapOperationGuide.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;
using Framework::GameState;

namespace {

// Shared by the hit flight, the delay passed to the group it lights and the miss flight, so the
// sprite lands as the group catches fire.
constexpr float c_RelayDuration = 0.4f;

bool IsPlaying() { return Framework::GameStateInfo::GetSingleton().GetState() == GameState::Playing; }

}  // namespace

// The state test comes first, so a tap outside Playing causes no relay, costs no chance and makes
// no sound.
void LevelM::HandlePointerDown() {
    if (!IsPlaying()) return;
    IgniteNextGroup();
    // Every tap in play sounds, also one ignored during a flight.
    if (auto* player = BaseLib::Framework::AudioPlayer::GetSingleton()) player->Play(0);
}

// A tap during a hit flight is dropped before anything is looked up, so it costs no chance.
// Otherwise an empty table means a miss. With no burning fuse both lists are empty, and
// LaunchFuseBlock then returns without effect.
void LevelM::IgniteNextGroup() {
    if (m_IsIgniting) return;
    const auto burning = GetAllBurningFuseBlocks();
    const auto table = GetAllCanIgniteCombustibleGroups(burning);
    if (!table.empty()) {
        const auto [fuse, group] = GetOptimalCombustibleGroup(table);
        IgniteGroup(fuse, group);
        return;
    }
    LaunchFuseBlock(burning);
}

// The conditions here must stay in step with GetAllBurningFuseBlocks and
// GetCanIgniteCombustibleGroups, or a driver would tap when the relay misses. One matching pair is
// enough, so the search stops at the first.
bool LevelM::CanRelayNow() const {
    if (!IsPlaying() || m_IsIgniting) return false;
    // The same test as a non-empty candidate table, without building it: a driver asks every frame.
    for (const auto& fuseHandle : FuseBlockG::GetSingleton().GetElements()) {
        const FuseBlockC* fuse = fuseHandle.Get();
        if (!fuse || fuse->GetBurningState() != BurningState::Burning || fuse->GetWrongChance() <= 0 ||
            fuse->GetElevation() < 0)
            continue;
        for (const auto& groupHandle : CombustibleGroupG::GetSingleton().GetElements()) {
            const CombustibleGroupC* group = groupHandle.Get();
            const FuseBlockC* waiting = group ? group->GetFuseBlock() : nullptr;
            if (waiting && waiting->GetBurningState() == BurningState::WaitingToBurn &&
                waiting->GetElevation() == fuse->GetElevation())
                return true;
        }
    }
    return false;
}

// A fuse whose chances have reached zero is left out even while it still burns, so it can neither
// relay nor be launched again.
std::vector<FuseBlockC*> LevelM::GetAllBurningFuseBlocks() {
    std::vector<FuseBlockC*> burning;
    for (const auto& handle : FuseBlockG::GetSingleton().GetElements())
        if (FuseBlockC* fuse = handle.Get();
            fuse && fuse->GetBurningState() == BurningState::Burning && fuse->GetWrongChance() > 0)
            burning.push_back(fuse);
    // The stable sort keeps equal rows in creation order, which settles ties for both callers: a
    // hit takes from the front of the list, a miss from the back.
    std::stable_sort(burning.begin(), burning.end(),
                     [](const FuseBlockC* a, const FuseBlockC* b) { return a->GetElevation() < b->GetElevation(); });
    return burning;
}

// A negative row gives no candidates, so two fuses that both report a negative elevation never
// count as standing on the same row.
std::vector<CombustibleGroupC*> LevelM::GetCanIgniteCombustibleGroups(const FuseBlockC* fuseBlock) {
    std::vector<CombustibleGroupC*> groups;
    if (!fuseBlock || fuseBlock->GetElevation() < 0) return groups;
    const int row = fuseBlock->GetElevation();
    for (const auto& handle : CombustibleGroupG::GetSingleton().GetElements()) {
        CombustibleGroupC* group = handle.Get();
        const FuseBlockC* fuse = group ? group->GetFuseBlock() : nullptr;
        if (fuse && fuse->GetBurningState() == BurningState::WaitingToBurn && fuse->GetElevation() == row)
            groups.push_back(group);
    }
    return groups;
}

// Fuses without a candidate get no entry and the rest keep their order, so the front is the lowest
// fuse that can relay. With fuses burning on rows 3 and 5 and a group waiting only on row 5, the
// table holds just the row 5 fuse.
LevelM::CandidateTable LevelM::GetAllCanIgniteCombustibleGroups(const std::vector<FuseBlockC*>& fuseBlocks) {
    CandidateTable table;
    for (FuseBlockC* fuse : fuseBlocks)
        if (auto groups = GetCanIgniteCombustibleGroups(fuse); !groups.empty()) table.emplace_back(fuse, std::move(groups));
    return table;
}

// Only the front entry is considered, even if a higher fuse has a taller group. The >= lets a
// later group win a tie: block counts 4, 6, 6 give the third group.
std::pair<FuseBlockC*, CombustibleGroupC*> LevelM::GetOptimalCombustibleGroup(const CandidateTable& table) {
    if (table.empty()) return {nullptr, nullptr};
    const auto& [fuse, groups] = table.front();
    CombustibleGroupC* tallest = nullptr;
    for (CombustibleGroupC* group : groups)
        if (!tallest || group->GetBlockCount() >= tallest->GetBlockCount()) tallest = group;
    return {fuse, tallest};
}

// The sprite starts at the fuse's position at the moment of the tap. The result is null without an
// asset tree, a template or a fuse, and both callers then give up.
RelayBlock* LevelM::CreateRelayBlock(const FuseBlockC* fuseBlock) const {
    const AssetTree* tree = AssetTree::GetSingleton();
    if (!tree || !tree->RelayBlockTemplate || !fuseBlock) return nullptr;
    return Engine::Instantiate(tree->RelayBlockTemplate, fuseBlock->GetTransform()->GetPosition(),
                               Engine::Quaternion::Identity());
}

// Everything the flight needs is checked before the sprite is created, so a refused call leaves no
// sprite behind.
void LevelM::IgniteGroup(FuseBlockC* fuseBlock, CombustibleGroupC* combustibleGroup) {
    if (!fuseBlock || !combustibleGroup || !combustibleGroup->GetModel() || !combustibleGroup->GetFuseBlock()) return;
    RelayBlock* relay = CreateRelayBlock(fuseBlock);
    if (!relay) return;
    m_RelayBlocks.emplace_back(relay);
    // Lit as the sprite arrives; created before the flight, so on the same frame it runs first.
    combustibleGroup->Ignite(c_RelayDuration);
    Engine::Tween flight = Engine::Tweens::Move(relay->GetTransform(),
                                                combustibleGroup->GetFuseBlock()->GetTransform()->GetPosition(),
                                                c_RelayDuration);
    if (!flight) return;
    // Set only once the flight exists, because its completion is what clears the flag; set
    // earlier, a missing tween would block every later relay.
    m_IsIgniting = true;
    flight.OnComplete([this] { OnIgniteGroupTweenerCompleted(); });
}

// The flag is cleared before the queue is tested, so taps work again even if the queue is already
// empty. An entry whose object has gone is still popped, which keeps the queue in step with the
// flights.
void LevelM::OnIgniteGroupTweenerCompleted() {
    m_IsIgniting = false;
    if (m_RelayBlocks.empty()) return;
    Engine::Object::Destroy(m_RelayBlocks.front().Get() ? m_RelayBlocks.front()->GetGameObject() : nullptr);
    m_RelayBlocks.pop_front();
}

// Decides only whether a miss sends out a sprite; the chances are consumed either way. With two
// lanes it is always true, otherwise some lane must have no ignited group.
bool LevelM::NeedLauncheFuseBlock() const {
    if (Shared::s_SwimlaneCount == 2) return true;
    for (const auto& handle : FireSwimlaneG::GetSingleton().GetElements())
        if (const FireSwimlaneC* lane = handle.Get(); lane && lane->GetIgnitedGroupCount() == 0) return true;
    return false;
}

// Handles a miss: at most one sprite flies, but each burning fuse in the list loses a chance.
void LevelM::LaunchFuseBlock(const std::vector<FuseBlockC*>& allBurningFuseBlocks) {
    if (allBurningFuseBlocks.empty()) return;
    if (NeedLauncheFuseBlock()) {
        // The >= picks the last of equal rows: for rows 2, 5, 5 the sprite leaves from the third
        // fuse.
        const FuseBlockC* highest = nullptr;
        for (const FuseBlockC* fuse : allBurningFuseBlocks)
            if (!highest || fuse->GetElevation() >= highest->GetElevation()) highest = fuse;
        LaunchFuseBlock(highest);
    }
    for (FuseBlockC* fuse : allBurningFuseBlocks)
        if (fuse->GetWrongChance() > 0) fuse->ConsumeWrongChance();
}

// Misses do not set m_IsIgniting, so several sprites may be in the air at once. All fly for the
// same time and so land in launch order, which is why the completion can take the front of the
// queue.
void LevelM::LaunchFuseBlock(const FuseBlockC* fuseBlock) {
    RelayBlock* relay = CreateRelayBlock(fuseBlock);
    if (!relay) return;
    m_LaunchedRelayBlocks.emplace_back(relay);
    const float offScreen = Shared::GetOrthographicWidth() + Shared::c_BlockSize;
    // The sprite heads for the side opposite its fuse, crossing the field; a fuse at exactly x = 0
    // sends it right. The extra block size carries it past the edge.
    const float x = fuseBlock->GetTransform()->GetPosition().x > 0.0f ? -offScreen : offScreen;
    Engine::Tweens::MoveX(relay->GetTransform(), x, c_RelayDuration)
        .OnComplete([this] { LaunchFuseBlockCompleted(); });
}

void LevelM::LaunchFuseBlockCompleted() {
    if (m_LaunchedRelayBlocks.empty()) return;
    Engine::Object::Destroy(m_LaunchedRelayBlocks.front().Get() ? m_LaunchedRelayBlocks.front()->GetGameObject()
                                                                 : nullptr);
    m_LaunchedRelayBlocks.pop_front();
}

// ---- Tutorial hints ----

void LevelM::SetOperationGuideProperity() {
    Shared* shared = Shared::GetSingleton();
    if (!shared) return;
    // From the limit level on, the references are cleared so that none from an earlier level
    // remains.
    if (Shared::s_Level >= shared->GetOperationGuideLimit()) {
        shared->FirstFuseBlock.Reset();
        shared->SecondFuseBlock.Reset();
        shared->ThirdFuseBlock.Reset();
        return;
    }
    CombustibleGroupC* start = m_StartingCombustibleGroup.Get();
    if (!start) return;
    shared->FirstFuseBlock = start->GetFuseBlock();
    FuseBlockC* second = nullptr;
    FuseBlockC* third = nullptr;
    GetSecondThirdFuseBlock(second, third);
    shared->SecondFuseBlock = second;
    shared->ThirdFuseBlock = third;
}

// Both results are null unless found, so the caller also overwrites old references. With the start
// on row 2 and other fuses on rows 4, 4 and 6, second is the later one on row 4 and third is the
// one on row 6.
void LevelM::GetSecondThirdFuseBlock(FuseBlockC*& second, FuseBlockC*& third) const {
    second = nullptr;
    third = nullptr;
    const CombustibleGroupC* start = m_StartingCombustibleGroup.Get();
    if (!start || !start->GetFuseBlock() || CombustibleGroupG::GetSingleton().GetGeneratorCollection().GetCount() < 2)
        return;
    // The fuse of the group on the lowest row strictly above `row`; the later generated on a tie.
    auto lowestAbove = [](int row) -> FuseBlockC* {
        FuseBlockC* found = nullptr;
        for (const auto& handle : CombustibleGroupG::GetSingleton().GetElements())
            if (const CombustibleGroupC* group = handle.Get())
                if (FuseBlockC* fuse = group->GetFuseBlock();
                    fuse && fuse->GetElevation() > row && (!found || fuse->GetElevation() <= found->GetElevation()))
                    found = fuse;
        return found;
    };
    // The search is strictly above the given row, so the start group and others level with it are
    // never chosen, and third is always higher than second.
    second = lowestAbove(start->GetFuseBlock()->GetElevation());
    if (second) third = lowestAbove(second->GetElevation());
}

// Compares rows as they are at the time of the call. Resetting the lower fuse of a matched pair
// makes each hint show once, since a null fuse never matches.
void LevelM::ShowOperationGuide() {
    Shared* shared = Shared::GetSingleton();
    if (!shared || Shared::s_Level >= shared->GetOperationGuideLimit() || !IsPlaying()) return;
    auto sameRow = [](const FuseBlockC* a, const FuseBlockC* b) { return a && b && a->GetElevation() == b->GetElevation(); };
    if (sameRow(shared->FirstFuseBlock.Get(), shared->SecondFuseBlock.Get())) {
        shared->FirstFuseBlock.Reset();
        if (TapOperationGuide* guide = TapOperationGuide::GetSingleton()) guide->Show();
    }
    if (sameRow(shared->SecondFuseBlock.Get(), shared->ThirdFuseBlock.Get())) {
        shared->SecondFuseBlock.Reset();
        if (TapOperationGuide* guide = TapOperationGuide::GetSingleton()) guide->Show();
    }
}

}  // namespace Vunel::Game
