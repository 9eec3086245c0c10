/*
 * Takes a block from the template generator and hides it until its model's OnBurnBegin activates
 * it.
 */
#include "Game/EndBlockG.h"

namespace Vunel::Game {

EndBlockC* EndBlockG::Generate() {
    EndBlockC* block = TemplateCollectionGenerator::Generate();
    if (!block) return nullptr;
    block->GetGameObject()->SetActive(false);
    block->GetGameObject()->SetName("EndBlock");
    return block;
}

}  // namespace Vunel::Game
