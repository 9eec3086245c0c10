/*
 * Writes a body's start position and velocity together: without a transform to place, the velocity
 * stays unchanged too.
 */
#include "BaseLib/Framework/Scene/Launcher.h"

#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework::Weapons {

void Launcher::Launch(Rigidbody* body, Engine::Vector3 startPos, Engine::Vector3 velocity) {
    if (!body || !body->GetTransform()) return;
    body->GetTransform()->SetPosition(startPos);
    body->Velocity = velocity;
}

}  // namespace Vunel::BaseLib::Framework::Weapons
