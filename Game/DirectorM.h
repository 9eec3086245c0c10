#pragma once

#include "BaseLib/Framework/App/Model.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Vunel::Game {

// Places row 0 on Initialized: centred half a unit above the bottom edge of the first screen,
// with the lane container moved there.
class DirectorM final : public BaseLib::Framework::GameStateRoleModel {
public:
    DirectorM(Engine::Transform* directorTrans, Engine::Transform* fireSwimlanesTrans)
        : m_DirectorTrans(directorTrans), m_FireSwimlanesTrans(fireSwimlanesTrans) {}

    void HandleInitializedState() override;

private:
    Engine::Ref<Engine::Transform> m_DirectorTrans;
    Engine::Ref<Engine::Transform> m_FireSwimlanesTrans;
};

}  // namespace Vunel::Game
