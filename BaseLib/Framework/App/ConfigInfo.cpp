/*
 * Puts notification in front of the settings store while holding no settings of its own. SetConfig
 * stores first and publishes second, so an observer that reads back during its callback finds the
 * new value.
 */
#include "BaseLib/Framework/App/ConfigInfo.h"

#include <memory>

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

namespace StringEx = Common::StringEx;

namespace {
std::unique_ptr<ConfigInfo>& Slot() {
    static std::unique_ptr<ConfigInfo> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};
}  // namespace

ConfigInfo::ConfigInfo() {
    CreateSubscription(this);
    // Called for its effect alone: it loads the store now.
    GetConfigData();
}

ConfigInfo& ConfigInfo::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ConfigInfo());
    return *slot;
}

void ConfigInfo::SetConfig(std::string_view iD, std::optional<ConfigValue> config) {
    // The store makes the same test, but without it here a rejected call would still be published.
    if (!StringEx::IsValid(iD) || !config) return;
    GetConfigData().Set(iD, std::move(config));
    UpdateObservable(this);
}

std::optional<ConfigValue> ConfigInfo::GetConfig(std::string_view iD) const {
    if (!StringEx::IsValid(iD)) return std::nullopt;
    return GetConfigData().Get(iD);
}

void ConfigInfo::Remove(std::string_view id) {
    if (StringEx::IsValid(id)) GetConfigData().Remove(id);
}

}  // namespace Vunel::BaseLib::Framework
