/*
 * Names a newly generated fuse block's object; a null result is passed on unchanged.
 */
#include "Game/FuseBlockG.h"

namespace Vunel::Game {

FuseBlockC* FuseBlockG::Generate() {
    FuseBlockC* block = TemplateCollectionGenerator::Generate();
    if (block) block->GetGameObject()->SetName("FuseBlock");
    return block;
}

}  // namespace Vunel::Game
