/*
 * Hands out one client per environment and lets the remote service's completion event drive it.
 * The constructor subscribes and starts the fetch; settings passed to Receive are stored, and
 * filled at once if a fetch has already completed. Each completion then runs through
 * HandleFetchCompleted, which checks the environment, refreshes the stored settings and raises
 * Completed. Values are read from the service's current configuration, with the setting's own
 * default as the fallback. The client list and the adopted default id are static and are emptied
 * together by ResetState.
 */
#include "BaseLib/Framework/App/RemoteConfigClient.h"

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

using Common::StringEx::IsValid;
using Sdk::RemoteConfigService;

// Say a client made without an id has adopted "abc": both a request without an id and one for
// "abc" then return it, with no second fetch. The attributes are ignored when a client is found.
RemoteConfigClient& RemoteConfigClient::GetRemoteConfigClient(const std::optional<std::string>& environmentId,
                                                              const UserAttributes* user, const AppAttributes* app) {
    for (const auto& client : s_RemoteConfigClients) {
        const auto& id = client->m_EnvironmentId;
        // A default client stays findable after it has adopted the default environment's id.
        const bool match = environmentId ? id == environmentId : (!id || id == s_DefaultEnvironmentId);
        if (match) return *client;
    }
    // make_unique cannot reach the private constructor. Holding clients by pointer keeps returned
    // references valid when the vector grows.
    s_RemoteConfigClients.push_back(std::unique_ptr<RemoteConfigClient>(new RemoteConfigClient(environmentId, user, app)));
    return *s_RemoteConfigClients.back();
}

RemoteConfigClient::RemoteConfigClient(std::optional<std::string> environmentId, const UserAttributes* user,
                                       const AppAttributes* app)
    : m_EnvironmentId(std::move(environmentId)) {
    Fetch(user, app);
}

RemoteConfigClient::~RemoteConfigClient() {
    RemoteConfigService::FetchCompleted.Remove(this, &RemoteConfigClient::HandleFetchCompleted);
}

// The stand-in service takes no attributes; every caller passes none.
void RemoteConfigClient::Fetch(const UserAttributes* /*user*/, const AppAttributes* /*app*/) {
    // Subscribed before fetching, so that a completion raised from inside Fetch is not missed.
    RemoteConfigService::FetchCompleted.Add(this, &RemoteConfigClient::HandleFetchCompleted);
    if (m_EnvironmentId) RemoteConfigService::SetEnvironmentId(*m_EnvironmentId);
    RemoteConfigService::Fetch();
}

void RemoteConfigClient::HandleFetchCompleted(Sdk::ConfigOrigin origin) {
    const auto configuration = RemoteConfigService::GetCurrentConfiguration();
    // Adopting the id before the comparison below lets this same completion pass it.
    if (!m_EnvironmentId && configuration)
        m_EnvironmentId = s_DefaultEnvironmentId = configuration->GetEnvironmentId();
    if (!configuration) return;
    // Every client hears every completion; this one may belong to another environment's client.
    if (m_EnvironmentId != configuration->GetEnvironmentId()) return;
    if (origin == Sdk::ConfigOrigin::Cached || origin == Sdk::ConfigOrigin::Remote) FilterSettings();
    // Raised after the fill, so callbacks read the new values.
    Completed.Raise();
    // Set for any origin, Default included; from here on Receive fills at once and a new callback
    // is called on registration.
    m_IsFetchCompleted = true;
}

void RemoteConfigClient::FilterSettings() {
    Fill(m_BoolSettings);
    Fill(m_FloatSettings);
    Fill(m_IntSettings);
    Fill(m_LongSettings);
    Fill(m_StringSettings);
}

template <class T>
void RemoteConfigClient::Fill(const std::vector<RemoteSettingPtr<T>>& settings) {
    for (const RemoteSettingPtr<T>& setting : settings) {
        if (setting && IsValid(setting->GetKey())) setting->SetRemote(Read(*setting));
    }
}

// Before the first completion this does nothing, because the stored settings are filled when it
// arrives.
template <class T>
void RemoteConfigClient::FillAtOnce(std::span<const RemoteSettingPtr<T>> settings) {
    if (!m_IsFetchCompleted) return;
    for (const RemoteSettingPtr<T>& setting : settings) {
        if (setting && IsValid(setting->GetKey())) setting->SetRemote(Read(*setting));
    }
}

// The unused branches are discarded at compile time; with a plain if, a string default would have
// to compile as an argument to GetBool.
template <class T>
typename RemoteSetting<T>::Value RemoteConfigClient::Read(const RemoteSetting<T>& setting) const {
    if constexpr (std::is_same_v<T, bool>) return GetBool(setting.GetKey(), setting.GetDefault());
    else if constexpr (std::is_same_v<T, float>) return GetFloat(setting.GetKey(), setting.GetDefault());
    else if constexpr (std::is_same_v<T, int>) return GetInt(setting.GetKey(), setting.GetDefault());
    else if constexpr (std::is_same_v<T, std::int64_t>) return GetLong(setting.GetKey(), setting.GetDefault());
    else return GetString(setting.GetKey(), setting.GetDefault());
}

// Only the new settings are filled here. The inserted shared pointers keep them alive and let
// later completions refresh them; the other overloads work the same way.
void RemoteConfigClient::Receive(std::span<const RemoteSettingPtr<bool>> settings) {
    FillAtOnce(settings);
    m_BoolSettings.insert(m_BoolSettings.end(), settings.begin(), settings.end());
}
void RemoteConfigClient::Receive(std::span<const RemoteSettingPtr<float>> settings) {
    FillAtOnce(settings);
    m_FloatSettings.insert(m_FloatSettings.end(), settings.begin(), settings.end());
}
void RemoteConfigClient::Receive(std::span<const RemoteSettingPtr<int>> settings) {
    FillAtOnce(settings);
    m_IntSettings.insert(m_IntSettings.end(), settings.begin(), settings.end());
}
void RemoteConfigClient::Receive(std::span<const RemoteSettingPtr<std::int64_t>> settings) {
    FillAtOnce(settings);
    m_LongSettings.insert(m_LongSettings.end(), settings.begin(), settings.end());
}
void RemoteConfigClient::Receive(std::span<const RemoteSettingPtr<std::string>> settings) {
    FillAtOnce(settings);
    m_StringSettings.insert(m_StringSettings.end(), settings.begin(), settings.end());
}

void RemoteConfigClient::RegisterCompletedEvent(void (*callback)()) {
    if (!callback) return;
    Completed.Add(callback);
    if (m_IsFetchCompleted) callback();
}

// The default comes back for an invalid key or when there is no configuration yet; the typed
// getters below follow the same rule.
bool RemoteConfigClient::GetBool(std::string_view key, bool defaultValue) const {
    const auto configuration = RemoteConfigService::GetCurrentConfiguration();
    return IsValid(key) && configuration ? configuration->GetBool(key, defaultValue) : defaultValue;
}
float RemoteConfigClient::GetFloat(std::string_view key, float defaultValue) const {
    const auto configuration = RemoteConfigService::GetCurrentConfiguration();
    return IsValid(key) && configuration ? configuration->GetFloat(key, defaultValue) : defaultValue;
}
int RemoteConfigClient::GetInt(std::string_view key, int defaultValue) const {
    const auto configuration = RemoteConfigService::GetCurrentConfiguration();
    return IsValid(key) && configuration ? configuration->GetInt(key, defaultValue) : defaultValue;
}
std::int64_t RemoteConfigClient::GetLong(std::string_view key, std::int64_t defaultValue) const {
    const auto configuration = RemoteConfigService::GetCurrentConfiguration();
    return IsValid(key) && configuration ? configuration->GetLong(key, defaultValue) : defaultValue;
}
std::optional<std::string> RemoteConfigClient::GetString(std::string_view key,
                                                         std::optional<std::string> defaultValue) const {
    const auto configuration = RemoteConfigService::GetCurrentConfiguration();
    return IsValid(key) && configuration ? configuration->GetString(key, std::move(defaultValue)) : defaultValue;
}

const Engine::StateReset RemoteConfigClient::s_Reset{Engine::ResetStage::Framework, &RemoteConfigClient::ResetState};

// Destroying the clients unsubscribes them from the service and leaves earlier references
// dangling. The next request creates a client and fetches again.
void RemoteConfigClient::ResetState() {
    s_RemoteConfigClients.clear();
    s_DefaultEnvironmentId.reset();
}

}  // namespace Vunel::BaseLib::Framework
