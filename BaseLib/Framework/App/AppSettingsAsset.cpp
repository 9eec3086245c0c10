/*
 * Loads the app's settings on demand into one shared slot; the Framework reset stage empties it,
 * so the next request loads afresh.
 */
#include "BaseLib/Framework/App/AppSettingsAsset.h"

#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

namespace {
// A function-local static is built at its first use, so initialisation order cannot matter.
std::shared_ptr<AppSettingsAsset>& Slot() {
    static std::shared_ptr<AppSettingsAsset> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};
}  // namespace

std::shared_ptr<AppSettingsAsset> AppSettingsAsset::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot = Load<AppSettingsAsset>(c_SettingsPath);
    return slot;
}

void AppSettingsAsset::ReadFrom(const Engine::JsonValue& root) {
    IsLandscape = root["IsLandscape"].AsBool(IsLandscape);
    IsLevelGame = root["IsLevelGame"].AsBool(IsLevelGame);
}

}  // namespace Vunel::BaseLib::Framework
