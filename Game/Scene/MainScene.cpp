#include "Game/Scene/MainScene.h"

#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/App/Program.h"
#include "BaseLib/Framework/App/Startup.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::Game {

namespace Fw = Vunel::BaseLib::Framework;

void BuildMainScene() {
    // Program sits below the object that must survive scene loads; it marks that parent itself.
    Engine::GameObject* app = Engine::GameObject::Create("App");
    Engine::GameObject::Create("Program", app->GetTransform())->AddComponent<Fw::Program>();
    Engine::GameObject::Create("Startup")->AddComponent<Fw::Startup>();
    Engine::GameObject::Create("GameStateRepeater")->AddComponent<Fw::GameStateRepeaterController>();
}

}  // namespace Vunel::Game
