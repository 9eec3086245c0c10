#pragma once

#include <memory>

#include "BaseLib/Framework/App/SettingsAsset.h"

namespace Vunel::Game {

// The game's settings asset, the resource "GameSettings" (assets/GameSettings.json). It
// declares no settings yet; the game does not read it. Frame-loop thread only.
class GameSettingsAsset final : public BaseLib::Framework::SettingsAsset {
public:
    static constexpr const char* c_SettingsPath = "assets/GameSettings.json";

    // Loaded on first use; while the resource is missing this is null and the next call tries
    // again.
    static std::shared_ptr<GameSettingsAsset> GetSingleton();

    void ReadFrom(const Engine::JsonValue& root);
};

}  // namespace Vunel::Game
