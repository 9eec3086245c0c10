#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Vunel::BaseLib::Framework {

// The value type a RemoteSetting<T> holds: T itself, except that a string setting can be null
// (the promotion settings default to null), so it holds an optional string.
template <class T>
struct RemoteSettingValue {
    using Type = T;
};
template <>
struct RemoteSettingValue<std::string> {
    using Type = std::optional<std::string>;
};

// One named remote value with its built-in default. Remote equals Default until the remote
// configuration supplies a value; a key missing from a later answer puts it back to Default.
// The key is not checked here: a setting whose key is not valid text never receives a value.
// Clients keep settings by shared_ptr, so a setting outlives the component that declared it.
template <class T>
class RemoteSetting {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "remote settings are bool, int, long, float or string");

public:
    using Value = typename RemoteSettingValue<T>::Type;

    RemoteSetting(std::string key, Value defaultSetting)
        : m_Key(std::move(key)), m_Default(defaultSetting), m_Remote(std::move(defaultSetting)) {}

    const std::string& GetKey() const { return m_Key; }
    const Value& GetDefault() const { return m_Default; }
    const Value& GetRemote() const { return m_Remote; }
    void SetRemote(Value remote) { m_Remote = std::move(remote); }

private:
    std::string m_Key;
    Value m_Default;
    Value m_Remote;
};

template <class T>
using RemoteSettingPtr = std::shared_ptr<RemoteSetting<T>>;

template <class T>
RemoteSettingPtr<T> MakeRemoteSetting(std::string key, typename RemoteSetting<T>::Value defaultSetting) {
    return std::make_shared<RemoteSetting<T>>(std::move(key), std::move(defaultSetting));
}

}  // namespace Vunel::BaseLib::Framework
