/*
 * Builds a column of blocks, places it on rows, flies it in and runs its burning from first light
 * to finale. The row count comes first, through Init, since GenerateBlocks and InitElevation both
 * compute from it. Control then passes through events: the fuse's Ignited is relayed to the lane,
 * the end block's Burned starts Suck, and the last box's Burned marks the whole group Burned. A
 * box's index in the list is also its row offset and its place in the timing.
 */
#include "Game/CombustibleGroupM.h"

#include <cmath>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TransformTweens.h"
#include "Game/AssetTree.h"
#include "Game/CombustibleBlockG.h"
#include "Game/EndBlockG.h"
#include "Game/FuseBlockG.h"
#include "Game/GroupMaskC.h"
#include "Game/GroupScoreText.h"
#include "Game/Shared.h"
#include "Game/SpriteParser.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

CombustibleGroupM::CombustibleGroupM(Engine::Object* owner, Engine::Transform* combustibleGroupTrans,
                                     Engine::SpriteRenderer* groupSpriteRenderer, Engine::Transform* blocksTrans)
    : m_Owner(owner),
      m_CombustibleGroupTrans(combustibleGroupTrans),
      m_GroupSpriteRenderer(groupSpriteRenderer),
      m_BlocksTrans(blocksTrans) {}

void CombustibleGroupM::Init(int blockCount) {
    BlockCount = blockCount;
    SetGroupSpriteRenderer(blockCount);
}

void CombustibleGroupM::SetGroupSpriteRenderer(int count) {
    Engine::SpriteRenderer* frame = m_GroupSpriteRenderer.Get();
    if (!frame) return;
    if (auto sprite = SpriteParser::GetSingleton().GetFrameSprite()) frame->SetSprite(std::move(sprite));
    // One unit per row plus a small margin: 4 rows give a frame of 1.08 by 4.05.
    frame->SetSize({1.0f + c_GroupWidthRedundancy, static_cast<float>(count) + c_GroupHeightRedundancy});
}

// Run once per model: the references are overwritten, and Dispose releases just the blocks they
// name at that time.
void CombustibleGroupM::GenerateBlocks() {
    Engine::Transform* blocksTrans = m_BlocksTrans.Get();
    if (FuseBlockC* fuse = FuseBlockG::GetSingleton().Generate()) {
        fuse->SetIgnitedEvent(m_Owner, [this] { FuseBlockIgitedCallback(); });
        m_FuseBlock = fuse;
        if (blocksTrans) fuse->GetTransform()->SetParent(blocksTrans);
    }
    // The top row belongs to the end block, so 4 rows hold 3 boxes, at offsets 0, 1 and 2.
    const int boxCount = BlockCount - 1;
    if (boxCount > 0) {
        std::vector<Engine::Ref<CombustibleBlockC>> boxes(static_cast<std::size_t>(boxCount));
        for (int i = 0; i < boxCount; ++i) {
            CombustibleBlockC* box = CombustibleBlockG::GetSingleton().Generate();
            // Stored even when null, which keeps every later index equal to the row offset.
            boxes[static_cast<std::size_t>(i)] = box;
            if (!box) continue;
            // The lowest box shares the fuse's row and shows only when it ignites.
            if (i == 0) box->GetGameObject()->SetActive(false);
            // Suck treats the highest index as the last box and only that one raises Burned, so
            // the handler goes there.
            if (i >= 1 && i == boxCount - 1) box->SetGroupBurnedEvent(m_Owner, [this] { GroupBurnedCallback(); });
        }
        m_CombustibleBlocks = std::move(boxes);
        if (blocksTrans)
            for (const auto& box : m_CombustibleBlocks)
                if (CombustibleBlockC* b = box.Get()) b->GetTransform()->SetParent(blocksTrans);
    }
    if (EndBlockC* end = EndBlockG::GetSingleton().Generate()) {
        end->SetBurnedEvent(m_Owner, [this] { EndBlockBurnedCallback(); });
        m_EndBlock = end;
        if (blocksTrans) end->GetTransform()->SetParent(blocksTrans);
    }
}

void CombustibleGroupM::InitElevation(Engine::Transform* fireSwimlaneTrans, int fuseElevation) {
    if (fuseElevation < 0 || !fireSwimlaneTrans) return;
    if (Engine::Transform* group = m_CombustibleGroupTrans.Get(); group && BlockCount > 0) {
        group->SetParent(fireSwimlaneTrans);
        group->SetLocalPosition(Engine::Vector3::Zero());
        const float p = Shared::GetFireSwimlanePosY();
        Engine::Vector3 pos = group->GetPosition();
        // The middle between the centres of the lowest and the top row. With p = -4.5, fuse row 2
        // and 4 rows these lie at -2.5 and 0.5, so the group sits at -1.
        pos.y = ((p + fuseElevation) + (p + fuseElevation + BlockCount - 1)) * 0.5f;
        group->SetPosition(pos);
    }
    if (FuseBlockC* fuse = m_FuseBlock.Get()) fuse->SetElevation(fuseElevation);
    FuseBlockElevation = fuseElevation;
    // Box 0 gets the fuse's own row: with fuse row 2 and 4 rows, the boxes take 2, 3 and 4 and the
    // end block 5.
    for (std::size_t i = 0; i < m_CombustibleBlocks.size(); ++i)
        if (CombustibleBlockC* box = m_CombustibleBlocks[i].Get()) box->SetElevation(fuseElevation + static_cast<int>(i));
    if (BlockCount > 0) {
        EndBlockElevation = fuseElevation + BlockCount - 1;
        if (EndBlockC* end = m_EndBlock.Get()) end->SetElevation(EndBlockElevation);
    }
}

void CombustibleGroupM::PlayLevelStartAnimation() {
    if (Framework::GameStateInfo::GetSingleton().GetState() != Framework::GameState::Ready) return;
    CreateGroupMask();
    EnterBlocks();
}

void CombustibleGroupM::CreateGroupMask() {
    const AssetTree* tree = AssetTree::GetSingleton();
    Engine::SpriteRenderer* frame = m_GroupSpriteRenderer.Get();
    if (!tree || !tree->GroupMaskTemplate || !m_CombustibleGroupTrans || !frame) return;
    GroupMaskC* mask = Engine::Instantiate(tree->GroupMaskTemplate);
    frame->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    if (mask && BlockCount > 1) mask->SetBlockCount(BlockCount, frame);
}

// The top box flies first and the fuse last. With 4 rows, boxes 2, 1 and 0 start at 0, 0.25 and
// 0.5 s and the fuse at 3 * 0.25 = 0.75 s. A missing box still uses up its slot, and the end
// block, still hidden, gets no flight.
void CombustibleGroupM::EnterBlocks() {
    float delay = 0.0f;
    for (int i = static_cast<int>(m_CombustibleBlocks.size()) - 1; i >= 0; --i, delay += c_HalfBlockEnterDuration)
        if (CombustibleBlockC* box = m_CombustibleBlocks[static_cast<std::size_t>(i)].Get())
            EnterBlock(box->GetTransform(), delay);
    if (FuseBlockC* fuse = m_FuseBlock.Get())
        EnterBlock(fuse->GetTransform(), static_cast<float>(BlockCount - 1) * c_HalfBlockEnterDuration);
}

void CombustibleGroupM::EnterBlock(Engine::Transform* blockTrans, float delay) {
    Engine::Transform* group = m_CombustibleGroupTrans.Get();
    if (!blockTrans || !group) return;
    const float width = Shared::GetOrthographicWidth();
    // Half a unit past the width, on the side where the group stands; a group at x = 0 comes from
    // the right.
    const float fromX = group->GetPosition().x < 0.0f ? -0.5f - width : width + 0.5f;
    // Read at call time as the target, so the blocks must already be on their rows.
    const Engine::Vector3 to = blockTrans->GetLocalPosition();
    Engine::Tweens::LocalMove(blockTrans, to, c_BlockEnterDuration)
        .SetFromValue(Engine::Vector3(fromX, 2.0f, 0.0f))
        .SetDelay(delay)
        .SetEase(Engine::Ease::OutCubic);
}

void CombustibleGroupM::StartCountdown() {
    if (FuseBlockC* fuse = m_FuseBlock.Get()) fuse->StartCountdown();
}

void CombustibleGroupM::Ignite() {
    if (BurningState != Game::BurningState::WaitingToBurn) return;
    // Set before any handler runs, so a call back into Ignite stops at the test above.
    BurningState = Game::BurningState::Burning;
    // The fuse's Ignited reaches the lane count and the level's win test first.
    if (FuseBlockC* fuse = m_FuseBlock.Get()) fuse->Ignite(BlockCount);
    // Offsets climb with the rows: with 4 rows the boxes get 0, 1 and 2 and the end block 3, while
    // the fuse gets the full count 4.
    for (std::size_t i = 0; i < m_CombustibleBlocks.size(); ++i)
        if (CombustibleBlockC* box = m_CombustibleBlocks[i].Get()) box->Ignite(static_cast<int>(i));
    if (EndBlockC* end = m_EndBlock.Get()) end->Ignite(BlockCount - 1);
    ShowScore();
}

void CombustibleGroupM::Ignite(float delay) {
    if (!(delay >= 0.0f)) return;
    // Targets the group, so a group released before the delay runs out is never lit.
    Engine::Sequence::Create()
        .SetTarget(m_CombustibleGroupTrans.Get())
        .AppendInterval(delay)
        .AppendCallback([this] { Ignite(); });
}

void CombustibleGroupM::ShowScore() {
    const AssetTree* tree = AssetTree::GetSingleton();
    FuseBlockC* fuse = m_FuseBlock.Get();
    if (!tree || !tree->GroupScoreTextTemplate || !fuse) return;
    Engine::Instantiate(tree->GroupScoreTextTemplate, fuse->GetTransform()->GetPosition(),
                        Engine::Quaternion::Identity());
}

void CombustibleGroupM::Suck() {
    EndBlockC* end = m_EndBlock.Get();
    if (m_CombustibleBlocks.empty() || !end) return;
    const Engine::Vector3 endPos = end->GetTransform()->GetPosition();
    // Counts missing boxes too, so the timing and the last index stay as GenerateBlocks laid them
    // out.
    const int count = static_cast<int>(m_CombustibleBlocks.size());
    for (int k = 0; k < count; ++k)
        if (CombustibleBlockC* box = m_CombustibleBlocks[static_cast<std::size_t>(k)].Get(); box && box->GetModel())
            box->GetModel()->Suck(k, count, endPos);
}

void CombustibleGroupM::GroupBurnedCallback() {
    // Set first so that handlers of Burned already see the new state.
    BurningState = Game::BurningState::Burned;
    Burned.Raise();
}

void CombustibleGroupM::Dispose() {
    // Stops a delayed Ignite, whose callback would otherwise reach into this model after the group
    // is gone.
    Engine::TweenManager::KillByTarget(m_CombustibleGroupTrans.Get());
    FuseBlockG::GetSingleton().GetGeneratorCollection().Release(m_FuseBlock.Get());
    for (const auto& box : m_CombustibleBlocks)
        CombustibleBlockG::GetSingleton().GetGeneratorCollection().Release(box.Get());
    EndBlockG::GetSingleton().GetGeneratorCollection().Release(m_EndBlock.Get());
}

void CombustibleGroupM::GetFuseBlockPlace(std::vector<BlockPlace>& places, int minElevation) const {
    if (const FuseBlockC* fuse = m_FuseBlock.Get(); fuse && fuse->GetElevation() >= minElevation)
        places.emplace_back(fuse->GetElevation());
}

// Adds one entry per box that qualifies: boxes on rows 2, 3 and 4 with minElevation 3 add 3 and 4.
void CombustibleGroupM::GetCombustibleBlockPlace(std::vector<BlockPlace>& places, int minElevation) const {
    for (const auto& box : m_CombustibleBlocks)
        if (const CombustibleBlockC* b = box.Get(); b && b->GetElevation() >= minElevation)
            places.emplace_back(b->GetElevation());
}

void CombustibleGroupM::GetEndBlockPlace(std::vector<BlockPlace>& places, int minElevation) const {
    if (const EndBlockC* end = m_EndBlock.Get(); end && end->GetElevation() >= minElevation)
        places.emplace_back(end->GetElevation());
}

}  // namespace Vunel::Game
