/*
 * Holds one shared configuration and answers typed reads from it, or with the caller's default
 * while none is held. A fetch drives it in order: BeginFetch clears the changed flag, Apply swaps
 * the values and may set the flag, and EndFetch reports it. Apply can run twice in one fetch, for
 * the cached copy and then for the server's answer, or not at all.
 */
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

#include "Engine/Core/StateReset.h"
#include "Sdk/RemoteConfig/RemoteConfiguration.h"

namespace Sdk {

namespace {
struct State {
    std::shared_ptr<const RemoteConfiguration> Settings;
    bool ChangedByServer = false;
};
State& GetState() {
    static State state;
    return state;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    // Dropping the configuration makes reads fall back to defaults until the next Apply; the
    // events live outside State and are cleared one by one.
    GetState() = State{};
    RemoteSettingsService::BeforeFetch.Clear();
    RemoteSettingsService::Updated.Clear();
    RemoteSettingsService::Completed.Clear();
}};
}  // namespace

bool RemoteSettingsService::HasKey(std::string_view key) {
    const auto& settings = GetState().Settings;
    return settings && settings->HasKey(key);
}

bool RemoteSettingsService::GetBool(std::string_view key, bool defaultValue) {
    const auto& settings = GetState().Settings;
    return settings ? settings->GetBool(key, defaultValue) : defaultValue;
}

float RemoteSettingsService::GetFloat(std::string_view key, float defaultValue) {
    const auto& settings = GetState().Settings;
    return settings ? settings->GetFloat(key, defaultValue) : defaultValue;
}

int RemoteSettingsService::GetInt(std::string_view key, int defaultValue) {
    const auto& settings = GetState().Settings;
    return settings ? settings->GetInt(key, defaultValue) : defaultValue;
}

std::int64_t RemoteSettingsService::GetLong(std::string_view key, std::int64_t defaultValue) {
    const auto& settings = GetState().Settings;
    return settings ? settings->GetLong(key, defaultValue) : defaultValue;
}

std::optional<std::string> RemoteSettingsService::GetString(std::string_view key,
                                                            std::optional<std::string> defaultValue) {
    const auto& settings = GetState().Settings;
    // The default is moved from only when a configuration is held, so the other branch still
    // returns it intact.
    return settings ? settings->GetString(key, std::move(defaultValue)) : defaultValue;
}

void RemoteSettingsService::BeginFetch() {
    GetState().ChangedByServer = false;
    BeforeFetch.Raise();
}

void RemoteSettingsService::Apply(std::shared_ptr<const RemoteConfiguration> settings, bool fromServer) {
    State& state = GetState();
    if (fromServer) {
        // Static so that both references below can bind to an empty map that outlives them; a null
        // configuration then compares as having no values.
        static const RemoteConfiguration::ValueMap none;
        const auto& before = state.Settings ? state.Settings->GetValues() : none;
        const auto& after = settings ? settings->GetValues() : none;
        // A cached copy with 45 for a key followed by a server answer with the same map gives
        // false; an answer with 50 gives true.
        state.ChangedByServer = before != after;
    }
    // Must come after the comparison, because the old map is referred to through state.Settings
    // and may be destroyed here.
    state.Settings = std::move(settings);
    Updated.Raise();
}

void RemoteSettingsService::EndFetch(bool fromServer, int responseCode) {
    Completed.Raise(fromServer, fromServer && GetState().ChangedByServer, responseCode);
}

}  // namespace Sdk
