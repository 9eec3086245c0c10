/*
 * Makes the parent object, if there is one, outlive scene loads, then sets the Startup state
 * whether or not a parent was found.
 */
#include "BaseLib/Framework/App/Program.h"

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework {

void Program::Awake() {
    if (Engine::Transform* parent = GetTransform()->GetParent())
        Engine::Object::DontDestroyOnLoad(parent->GetGameObject());
    GameStateInfo::GetSingleton().Update(GameState::Startup);
}

}  // namespace Vunel::BaseLib::Framework
