/*
 * Owns the single state holder, creates it on demand and publishes real changes; the framework
 * reset destroys it, so the next access starts again at None.
 */
#include "BaseLib/Framework/App/GameStateInfo.h"

#include <memory>

#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

namespace {
std::unique_ptr<GameStateInfo>& Slot() {
    static std::unique_ptr<GameStateInfo> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};
}  // namespace

GameStateInfo::GameStateInfo() { CreateSubscription(this); }

GameStateInfo& GameStateInfo::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(new GameStateInfo());
    return *slot;
}

void GameStateInfo::Update(GameState state) {
    if (state == m_State) return;
    // Stored before publishing, because observers read the state back from the holder.
    m_State = state;
    UpdateObservable(this);
}

}  // namespace Vunel::BaseLib::Framework
