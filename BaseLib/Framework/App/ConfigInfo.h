#pragma once

#include <optional>
#include <string_view>

#include "BaseLib/Common/ObservableInfo.h"
#include "BaseLib/Framework/App/ConfigData.h"

namespace Vunel::BaseLib::Framework {

// The observable facade of the settings store: SetConfig stores through ConfigData (which saves)
// and then publishes this object to its observers (OnNext to each in subscription order, then
// OnCompleted to each), every time, also when the value is unchanged. Observers subscribe through
// ObservableInfo<ConfigInfo> and read the settings back with GetConfig. Frame-loop thread only.
class ConfigInfo final : public Common::ObservableInfo<ConfigInfo> {
public:
    // Created at the first call, creating ConfigData's singleton with it.
    static ConfigInfo& GetSingleton();

    // Invalid key or no value: nothing is stored or published.
    void SetConfig(std::string_view iD, std::optional<ConfigValue> config);
    std::optional<ConfigValue> GetConfig(std::string_view iD) const;
    // No publication, no save.
    void Remove(std::string_view id);

private:
    ConfigInfo();

    // m_Config: always the store's singleton, looked up at each use so that a test's fresh
    // store is never reached through a stale pointer.
    static ConfigData& GetConfigData() { return ConfigData::GetSingleton(); }
};

}  // namespace Vunel::BaseLib::Framework
