#pragma once

#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/Model.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/BlockPlace.h"
#include "Game/BurningState.h"

namespace Vunel::Game {

class FuseBlockC;
class CombustibleBlockC;
class EndBlockC;

// A column of BlockCount rows in one lane: a fuse block on the lowest row, a gift box on every
// row below the top (the lowest shares the fuse's row and hides until ignition), an end block on
// the top row. Igniting lights every block with the row offset that makes its steps coincide
// with the climbing fire; the end block's Burned starts the finale, whose last block makes the
// group Burned.
class CombustibleGroupM final : public BaseLib::Framework::RoleModel, public BaseLib::Common::IDisposable {
public:
    static constexpr float c_GroupWidthRedundancy = 0.08f;
    static constexpr float c_GroupHeightRedundancy = 0.05f;
    static constexpr float c_BlockEnterDuration = 0.5f;
    static constexpr float c_HalfBlockEnterDuration = 0.25f;

    int BlockCount = 0;
    int FuseBlockElevation = 0;
    int EndBlockElevation = 0;
    Game::BurningState BurningState = Game::BurningState::WaitingToBurn;
    Engine::Event<> Ignited{"CombustibleGroupM.Ignited"};
    Engine::Event<> Burned{"CombustibleGroupM.Burned"};

    // owner: the group's controller, owner of the handlers it hooks on its blocks.
    CombustibleGroupM(Engine::Object* owner, Engine::Transform* combustibleGroupTrans,
                      Engine::SpriteRenderer* groupSpriteRenderer, Engine::Transform* blocksTrans);

    void Init(int blockCount);
    void SetGroupSpriteRenderer(int count);
    void GenerateBlocks();
    // Parents the group to the lane and puts its blocks on rows fuseElevation and up.
    void InitElevation(Engine::Transform* fireSwimlaneTrans, int fuseElevation);
    // Mask and entry flights, only while the game is in Ready.
    void PlayLevelStartAnimation();
    void StartCountdown();
    // Only from WaitingToBurn, so a group is lit at most once.
    void Ignite();
    // After delay seconds (a negative or NaN delay does nothing).
    void Ignite(float delay);
    void Suck();
    // Releases the blocks through their generators and kills what is pending on the group.
    void Dispose() override;

    void GetFuseBlockPlace(std::vector<BlockPlace>& places, int minElevation) const;
    void GetCombustibleBlockPlace(std::vector<BlockPlace>& places, int minElevation) const;
    void GetEndBlockPlace(std::vector<BlockPlace>& places, int minElevation) const;

    FuseBlockC* GetFuseBlock() const { return m_FuseBlock.Get(); }
    EndBlockC* GetEndBlock() const { return m_EndBlock.Get(); }
    const std::vector<Engine::Ref<CombustibleBlockC>>& GetCombustibleBlocks() const { return m_CombustibleBlocks; }

private:
    void CreateGroupMask();
    void EnterBlocks();
    void EnterBlock(Engine::Transform* blockTrans, float delay);
    void ShowScore();
    void FuseBlockIgitedCallback() { Ignited.Raise(); }
    void EndBlockBurnedCallback() { Suck(); }
    void GroupBurnedCallback();

    Engine::Object* m_Owner;
    Engine::Ref<Engine::Transform> m_CombustibleGroupTrans;
    Engine::Ref<Engine::SpriteRenderer> m_GroupSpriteRenderer;
    Engine::Ref<Engine::Transform> m_BlocksTrans;
    Engine::Ref<FuseBlockC> m_FuseBlock;
    std::vector<Engine::Ref<CombustibleBlockC>> m_CombustibleBlocks;
    Engine::Ref<EndBlockC> m_EndBlock;
};

}  // namespace Vunel::Game
