/*
 * Connects a list of string, float or int settings and an action to the remote settings service.
 * Each accepted RegisterRemote call builds a separate client, copies the list into it and passes
 * it to Keep, which subscribes it and stores it in a static list until ResetState. After that the
 * service's events drive the client: an update leads to FilterSettings, and a completion records
 * the outcome and runs the action if settings changed. The typed getters read single values
 * straight from the service.
 */
#include "BaseLib/Framework/App/RemoteSettingsClient.h"

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/StateReset.h"
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

namespace Vunel::BaseLib::Framework {

using Common::StringEx::IsValid;
using Sdk::RemoteSettingsService;

// The service holds handlers bound to this object, so each one added in RegisterEvent is removed
// before the object goes.
RemoteSettingsClient::~RemoteSettingsClient() {
    RemoteSettingsService::BeforeFetch.Remove(this, &RemoteSettingsClient::HandleBeforeFetch);
    RemoteSettingsService::Updated.Remove(this, &RemoteSettingsClient::HandleUpdated);
    RemoteSettingsService::Completed.Remove(this, &RemoteSettingsClient::HandleCompleted);
}

// An empty action discards the client before it is subscribed. Moving the unique_ptr into the list
// does not move the client itself, so the handlers already bound to its address stay valid.
void RemoteSettingsClient::Keep(std::unique_ptr<RemoteSettingsClient> client, std::function<void()> action) {
    if (!action) return;
    client->RegisterEvent(std::move(action));
    s_Clients.push_back(std::move(client));
}

// A null list means no client, and the action is dropped. The copied vector shares the setting
// objects, but entries added to the caller's vector later are not seen.
void RemoteSettingsClient::RegisterRemote(std::function<void()> action,
                                          const std::vector<RemoteSettingPtr<std::string>>* settings) {
    if (!settings) return;
    auto client = std::make_unique<RemoteSettingsClient>();
    client->StringElements = *settings;
    Keep(std::move(client), std::move(action));
}

void RemoteSettingsClient::RegisterRemote(std::function<void()> action,
                                          const std::vector<RemoteSettingPtr<float>>* settings) {
    if (!settings) return;
    auto client = std::make_unique<RemoteSettingsClient>();
    client->FloatElements = *settings;
    Keep(std::move(client), std::move(action));
}

void RemoteSettingsClient::RegisterRemote(std::function<void()> action,
                                          const std::vector<RemoteSettingPtr<int>>* settings) {
    if (!settings) return;
    auto client = std::make_unique<RemoteSettingsClient>();
    client->IntElements = *settings;
    Keep(std::move(client), std::move(action));
}

void RemoteSettingsClient::RegisterEvent(std::function<void()> completed) {
    Completed.Add(std::move(completed));
    // The service's events refuse a second equal handler, so registering twice connects once.
    RemoteSettingsService::BeforeFetch.Add(this, &RemoteSettingsClient::HandleBeforeFetch);
    RemoteSettingsService::Updated.Add(this, &RemoteSettingsClient::HandleUpdated);
    RemoteSettingsService::Completed.Add(this, &RemoteSettingsClient::HandleCompleted);
}

void RemoteSettingsClient::HandleBeforeFetch() {}

void RemoteSettingsClient::HandleUpdated() { FilterSettings(); }

void RemoteSettingsClient::HandleCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse) {
    SetWasUpdatedFromServer(wasUpdatedFromServer);
    // Handlers of Completed still see the previous response code: it is stored after the raise.
    SetSettingsChanged(settingsChanged);
    SetServerResponse(serverResponse);
}

// The flag is stored before the raise, so it is already new when handlers run. Each call with true
// raises again, even if the flag was already true.
void RemoteSettingsClient::SetSettingsChanged(bool changed) {
    m_SettingsChanged = changed;
    if (changed) InvokeCompleted();
}

void RemoteSettingsClient::SetServerResponse(int response) {
    m_ServerResponse = response;
    m_ServerResponeSuccess = response == c_ResponseSuccess;
}

bool RemoteSettingsClient::GetBool(std::string_view key, bool defaultValue) {
    return IsValid(key) ? RemoteSettingsService::GetBool(key, defaultValue) : defaultValue;
}
float RemoteSettingsClient::GetFloat(std::string_view key, float defaultValue) {
    return IsValid(key) ? RemoteSettingsService::GetFloat(key, defaultValue) : defaultValue;
}
int RemoteSettingsClient::GetInt(std::string_view key, int defaultValue) {
    return IsValid(key) ? RemoteSettingsService::GetInt(key, defaultValue) : defaultValue;
}
std::int64_t RemoteSettingsClient::GetLong(std::string_view key, std::int64_t defaultValue) {
    return IsValid(key) ? RemoteSettingsService::GetLong(key, defaultValue) : defaultValue;
}
// The default is moved only when the key is valid, so the other branch still returns it intact.
std::optional<std::string> RemoteSettingsClient::GetString(std::string_view key,
                                                           std::optional<std::string> defaultValue) {
    return IsValid(key) ? RemoteSettingsService::GetString(key, std::move(defaultValue)) : defaultValue;
}

const Engine::StateReset RemoteSettingsClient::s_Reset{Engine::ResetStage::Framework, &RemoteSettingsClient::ResetState};

// Each client's destructor disconnects it, so its action no longer runs on later completions.
void RemoteSettingsClient::ResetState() { s_Clients.clear(); }

}  // namespace Vunel::BaseLib::Framework
