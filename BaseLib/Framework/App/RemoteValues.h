#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/Framework/App/RemoteSetting.h"
#include "Engine/Core/Event.h"

namespace Vunel::BaseLib::Framework {

// A settings source over typed arrays of settings: FilterSettings gives every element with a
// valid key the source's value for it (its Default when the key is missing). Subclasses supply
// the typed reads and decide when Completed is raised.
class RemoteValues {
public:
    virtual ~RemoteValues() = default;

    std::vector<RemoteSettingPtr<bool>> BoolElements;
    std::vector<RemoteSettingPtr<float>> FloatElements;
    std::vector<RemoteSettingPtr<int>> IntElements;
    std::vector<RemoteSettingPtr<std::int64_t>> LongElements;
    std::vector<RemoteSettingPtr<std::string>> StringElements;

    Engine::Event<> Completed{"RemoteValues.Completed"};

    bool GetWasUpdatedFromServer() const { return m_WasUpdatedFromServer; }

    virtual void RegisterEvent(std::function<void()> completed) = 0;

protected:
    RemoteValues() = default;

    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) = 0;
    virtual std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) = 0;

    void SetWasUpdatedFromServer(bool value) { m_WasUpdatedFromServer = value; }
    void InvokeCompleted();
    void FilterSettings();

private:
    bool m_WasUpdatedFromServer = false;
};

}  // namespace Vunel::BaseLib::Framework
