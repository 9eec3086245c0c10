#include "Game/CombustibleGroupG.h"

#include "Engine/Core/GameObject.h"

namespace Vunel::Game {

CombustibleGroupC* CombustibleGroupG::Generate() {
    const Engine::Prefab<CombustibleGroupC> original = GetControllerTemplate();
    if (!original) return nullptr;
    // Cloned inactive, so the blocks are built on activation with the row count set by Init.
    Engine::Prefab<CombustibleGroupC> inactive = original;
    inactive.SetActive(false);
    SetControllerTemplate(inactive);
    CombustibleGroupC* group = TemplateArgCollectionGenerator::Generate();
    SetControllerTemplate(original);
    if (group) {
        group->Init(GetArg().BlockCount);
        group->GetGameObject()->SetActive(original.IsActive());
    }
    return group;
}

}  // namespace Vunel::Game
