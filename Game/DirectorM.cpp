/*
 * Stores the height of row 0 before moving the lanes, which read it back; a GetOrthographicHeight
 * of 5 gives -4.5.
 */
#include "Game/DirectorM.h"

#include "Game/Shared.h"

namespace Vunel::Game {

void DirectorM::HandleInitializedState() {
    GameStateRoleModel::HandleInitializedState();
    Shared::SetFireSwimlanePosY(0.5f - Shared::GetOrthographicHeight());
    if (auto* lanes = m_FireSwimlanesTrans.Get()) lanes->SetPosition({0.0f, Shared::GetFireSwimlanePosY(), 0.0f});
}

}  // namespace Vunel::Game
