/*
 * Creates the model on whichever comes first, Init or Awake, and keeps it. Init has to come first
 * for Awake to build the blocks with the right row count. Dispose releases the blocks before
 * destroying the group's object.
 */
#include "Game/CombustibleGroupC.h"

#include "Engine/Core/GameObject.h"

namespace Vunel::Game {

void CombustibleGroupC::Awake() {
    InitModel();
    b_Model->GenerateBlocks();
}

void CombustibleGroupC::Start() { PlayLevelStartAnimation(); }

void CombustibleGroupC::InitModel() {
    if (b_Model) return;
    b_Model = std::make_unique<CombustibleGroupM>(this, GetTransform(), GroupSpriteRenderer.Get(), BlocksTrans.Get());
}

void CombustibleGroupC::Init(int blockCount) {
    InitModel();
    if (blockCount > 0) b_Model->Init(blockCount);
}

void CombustibleGroupC::Dispose() {
    if (b_Model) b_Model->Dispose();
    Engine::Object::Destroy(GetGameObject());
}

}  // namespace Vunel::Game
