#include "Game/CombustibleGroupG.h"

#include "Engine/Core/GameObject.h"

namespace Vunel::Game {

CombustibleGroupC* CombustibleGroupG::Generate() {
    if (!ControllerTemplate) return nullptr;
    const int blockCount = Arg.BlockCount;
    const bool wasActive = ControllerTemplate.IsActive();
    ControllerTemplate.SetActive(false);
    CombustibleGroupC* group = CollectionGenerator::Generate();
    if (group) {
        group->Init(blockCount);
        group->GetGameObject()->SetActive(wasActive);
    }
    ControllerTemplate.SetActive(wasActive);
    return group;
}

}  // namespace Vunel::Game
