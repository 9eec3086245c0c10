/*
 * Creates the fuse block's model on the first call from the references held by the component;
 * later calls keep the existing model.
 */
#include "Game/FuseBlockC.h"

#include "Game/CountdownNumber.h"
#include "Game/Phoenix.h"

namespace Vunel::Game {

void FuseBlockC::InitModel() {
    if (b_Model) return;
    b_Model = std::make_unique<FuseBlockM>(GetTransform(), CountdownNumberTemplate, FireParticleSystem.Get(),
                                           Phoenix.Get());
}

}  // namespace Vunel::Game
