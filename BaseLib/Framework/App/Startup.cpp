#include "BaseLib/Framework/App/Startup.h"

#include "Engine/Core/SceneHooks.h"

namespace Vunel::BaseLib::Framework {

void Startup::Awake() { Subscribe(); }

void Startup::OnDestroy() { Unsubscribe(); }

void Startup::SwitchGameStateToInitialized() { GameStateInfo::GetSingleton().Update(GameState::Initialized); }

// Here, in the .cpp of a class the scene uses, so that the linker keeps the registrar.
ENGINE_SCENE_HOOK(AfterSceneLoad, Startup::SwitchGameStateToInitialized);

}  // namespace Vunel::BaseLib::Framework
