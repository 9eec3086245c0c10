#include "BaseLib/Framework/App/GameStateInfo.h"

#include <memory>

namespace Vunel::BaseLib::Framework {

namespace {
std::unique_ptr<GameStateInfo>& Slot() {
    static std::unique_ptr<GameStateInfo> s_Singleton;
    return s_Singleton;
}
}  // namespace

GameStateInfo::GameStateInfo() { CreateSubscription(this); }

GameStateInfo& GameStateInfo::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(new GameStateInfo());
    return *slot;
}

void GameStateInfo::ResetSingletonForTests() { Slot().reset(new GameStateInfo()); }

void GameStateInfo::Update(GameState state) {
    if (state == m_State) return;
    m_State = state;
    UpdateObservable(this);
}

}  // namespace Vunel::BaseLib::Framework
