/*
 * Keeps the settings asset in a function-local slot that is filled by the first successful load
 * and emptied at the game stage of a state reset, so the next request loads afresh.
 */
#include "Game/Settings/GameSettingsAsset.h"

#include "Engine/Core/StateReset.h"

namespace Vunel::Game {

namespace {
std::shared_ptr<GameSettingsAsset>& Slot() {
    static std::shared_ptr<GameSettingsAsset> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Game, [] { Slot().reset(); }};
}  // namespace

std::shared_ptr<GameSettingsAsset> GameSettingsAsset::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot = Load<GameSettingsAsset>(c_SettingsPath);
    return slot;
}

void GameSettingsAsset::ReadFrom(const Engine::JsonValue&) {}

}  // namespace Vunel::Game
