#include "BaseLib/Framework/Business/BtnRestore.h"

#include <string>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

void BtnRestore::OnEnable() {
    if (Engine::Text* text = TextRemaining.Get()) text->SetText(std::to_string(m_RewardRemaining));
}

void BtnRestore::BtnRestore_Click() { Restore(); }

void BtnRestore::Restore() {
    GameStateInfo::GetSingleton().Update(GameState::Restore);
    // Only reachable with continues left, but an unsigned count must never wrap to 4 billion.
    if (m_RewardRemaining > 0) --m_RewardRemaining;
}

void BtnRestore::Reward() {
    m_RewardRemaining = RewardCountOrRestoreLimit;
    Restore();
}

}  // namespace Vunel::BaseLib::Framework
