#pragma once

#include <memory>

#include "BaseLib/Framework/App/SettingsAsset.h"

namespace Vunel::BaseLib::Framework {

// The app's settings asset, the resource "AppSettings" (assets/AppSettings.json):
//
//   { "IsLandscape": false, "IsLevelGame": true }
//
// Nothing in the game reads the two settings yet. Frame-loop thread only.
class AppSettingsAsset final : public SettingsAsset {
public:
    static constexpr const char* c_SettingsPath = "assets/AppSettings.json";

    bool IsLandscape = false;
    bool IsLevelGame = true;

    // Loaded on first use; while the resource is missing this is null and the next call tries
    // again.
    static std::shared_ptr<AppSettingsAsset> GetSingleton();

    void ReadFrom(const Engine::JsonValue& root);
};

}  // namespace Vunel::BaseLib::Framework
