#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "BaseLib/Framework/App/RemoteValues.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// The older client, over the engine's remote-settings service (Sdk::RemoteSettingsService):
// the service's updated event refills the elements, and its completed event raises Completed when
// the settings changed. The game does not use it; the error log reads that service directly.
class RemoteSettingsClient final : public RemoteValues {
public:
    static constexpr int c_ResponseSuccess = 200;

    // A new client over the given settings whose Completed is action. A null array does
    // nothing; without an action the client is never connected, so it is not kept.
    static void RegisterRemote(std::function<void()> action, const std::vector<RemoteSettingPtr<std::string>>* settings);
    static void RegisterRemote(std::function<void()> action, const std::vector<RemoteSettingPtr<float>>* settings);
    static void RegisterRemote(std::function<void()> action, const std::vector<RemoteSettingPtr<int>>* settings);

    RemoteSettingsClient() = default;
    ~RemoteSettingsClient() override;

    bool GetServerResponeSuccess() const { return m_ServerResponeSuccess; }
    bool GetSettingsChanged() const { return m_SettingsChanged; }

    // Adds completed to Completed (a plain add: twice means called twice) and connects the
    // client to the service's events.
    void RegisterEvent(std::function<void()> completed) override;

    // The clients made by RegisterRemote, kept for the process.
    static const std::vector<std::unique_ptr<RemoteSettingsClient>>& GetRegisteredClients() { return s_Clients; }

protected:
    bool GetBool(std::string_view key, bool defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) override;

private:
    // No clients.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    void HandleBeforeFetch();
    void HandleUpdated();
    void HandleCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);
    // Writing true raises Completed.
    void SetSettingsChanged(bool changed);
    void SetServerResponse(int response);
    static void Keep(std::unique_ptr<RemoteSettingsClient> client, std::function<void()> action);

    static inline std::vector<std::unique_ptr<RemoteSettingsClient>> s_Clients;

    bool m_SettingsChanged = false;
    bool m_ServerResponeSuccess = false;
    int m_ServerResponse = 0;
};

}  // namespace Vunel::BaseLib::Framework
