/*
 * Gives lanes and other code one handle on a group, so they need not touch its blocks. Calls pass
 * straight through to the model this component owns, and the scene references set here are handed
 * to that model when it is created. Handlers can be attached only once the model exists, which
 * Init or Awake ensures.
 */
#pragma once

#include <functional>
#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/Generic/Controller.h"
#include "Game/CombustibleGroupM.h"

namespace Vunel::Game {

// The group's scene component: builds the model and the blocks when created, plays the entry
// animation when it starts, and forwards to the model (neutral results without one).
class CombustibleGroupC final : public BaseLib::Framework::Generic::RoleController<CombustibleGroupM>,
                                public BaseLib::Common::IDisposable {
public:
    Engine::Ref<Engine::SpriteRenderer> GroupSpriteRenderer;
    Engine::Ref<Engine::Transform> BlocksTrans;
    // Written by the lane after generation; the reachability walk uses it to tell groups of
    // different lanes apart.
    int SwimlaneOrder = 0;

    void Awake() override;
    void Start() override;
    void InitModel() override;
    void Dispose() override;

    void Init(int blockCount);
    int GetBlockCount() const { return b_Model ? b_Model->BlockCount : 0; }
    FuseBlockC* GetFuseBlock() const { return b_Model ? b_Model->GetFuseBlock() : nullptr; }
    EndBlockC* GetEndBlock() const { return b_Model ? b_Model->GetEndBlock() : nullptr; }
    // Both elevations read the model directly, so a model must exist; the lane tests GetModel()
    // first.
    int GetFuseBlockElevation() const { return b_Model->FuseBlockElevation; }
    int GetEndBlockElevation() const { return b_Model->EndBlockElevation; }
    Game::BurningState GetBurningState() const {
        return b_Model ? b_Model->BurningState : Game::BurningState::WaitingToBurn;
    }
    // Still owned by this component: don't keep the pointer beyond its life.
    CombustibleGroupM* GetModel() const { return b_Model.get(); }

    void GenerateBlocks() {
        if (b_Model) b_Model->GenerateBlocks();
    }
    void PlayLevelStartAnimation() {
        if (b_Model) b_Model->PlayLevelStartAnimation();
    }
    void StartCountdown() {
        if (b_Model) b_Model->StartCountdown();
    }
    void Ignite() {
        if (b_Model) b_Model->Ignite();
    }
    void Ignite(float delay) {
        if (b_Model) b_Model->Ignite(delay);
    }
    void InitElevation(Engine::Transform* fireSwimlaneTrans, int fuseElevation) {
        if (b_Model) b_Model->InitElevation(fireSwimlaneTrans, fuseElevation);
    }
    // The three place getters append to places without clearing it, so one vector can gather rows
    // from many groups.
    void GetFuseBlockPlaces(std::vector<BlockPlace>& places, int minElevation) const {
        if (b_Model) b_Model->GetFuseBlockPlace(places, minElevation);
    }
    void GetCombustibleBlockPlaces(std::vector<BlockPlace>& places, int minElevation) const {
        if (b_Model) b_Model->GetCombustibleBlockPlace(places, minElevation);
    }
    void GetEndBlockPlaces(std::vector<BlockPlace>& places, int minElevation) const {
        if (b_Model) b_Model->GetEndBlockPlace(places, minElevation);
    }
    // The callbacks are dropped once owner is destroyed.
    void SetIgnitedEvent(Engine::Object* owner, std::function<void()> callback) {
        if (callback && b_Model) b_Model->Ignited.Add(owner, std::move(callback));
    }
    // An empty callback, or a call before the model exists, adds nothing and reports nothing.
    void SetBurnedEvent(Engine::Object* owner, std::function<void()> callback) {
        if (callback && b_Model) b_Model->Burned.Add(owner, std::move(callback));
    }
};

}  // namespace Vunel::Game
