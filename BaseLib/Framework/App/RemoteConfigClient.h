#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/Framework/App/RemoteConfigAttributes.h"
#include "BaseLib/Framework/App/RemoteSetting.h"
#include "Engine/Core/Event.h"
#include "Sdk/RemoteConfig/RemoteConfigService.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// The client of the remote-configuration service, one per environment id; the game uses only
// the default environment's. Creating a client starts its one fetch of the run. Components hand
// it their settings (Receive) and completion callbacks (RegisterCompletedEvent) before or after
// the fetch has completed:
//
//   auto& client = RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr);
//   client.Receive(std::span(m_IntSettings));           // filled now if already completed
//   client.RegisterCompletedEvent(this, &Shared::OnRemoteConfig);
//
// Every completion with cached or server values sets each received setting's Remote to the
// service's value for its key, or back to its Default when the key is missing; a completion with
// origin Default fills nothing. Completed is raised after every completion that carries a
// configuration of this client's environment, whatever its origin. Frame-loop thread only.
class RemoteConfigClient {
public:
    // The client of that environment (nullopt: the service's default environment), created, and
    // so fetching, on the first request. The attribute objects go with that first fetch.
    static RemoteConfigClient& GetRemoteConfigClient(const std::optional<std::string>& environmentId,
                                                     const UserAttributes* user, const AppAttributes* app);

    // Null entries are skipped, and kept: the lists hold exactly what was handed in.
    void Receive(std::span<const RemoteSettingPtr<bool>> settings);
    void Receive(std::span<const RemoteSettingPtr<float>> settings);
    void Receive(std::span<const RemoteSettingPtr<int>> settings);
    void Receive(std::span<const RemoteSettingPtr<std::int64_t>> settings);
    void Receive(std::span<const RemoteSettingPtr<std::string>> settings);

    // Adds the callback unless an equal one (same target and method) is there; once the first
    // fetch has completed, also calls it at once, every time it is registered.
    template <class T, class U>
    void RegisterCompletedEvent(U* target, void (T::*callback)()) {
        if (!target || !callback) return;
        Completed.Add(target, callback);
        if (m_IsFetchCompleted) (static_cast<T*>(target)->*callback)();
    }
    void RegisterCompletedEvent(void (*callback)());

    const std::optional<std::string>& GetEnvironmentId() const { return m_EnvironmentId; }
    bool IsFetchCompleted() const { return m_IsFetchCompleted; }
    std::size_t GetCompletedHandlerCount() const { return Completed.Count(); }

    // Null until the first completed fetch of a client created without an id.
    static const std::optional<std::string>& GetDefaultEnvironmentId() { return s_DefaultEnvironmentId; }
    static const std::vector<std::unique_ptr<RemoteConfigClient>>& GetRemoteConfigClients() {
        return s_RemoteConfigClients;
    }

    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;
    ~RemoteConfigClient();

private:
    // No clients and no adopted default id.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    RemoteConfigClient(std::optional<std::string> environmentId, const UserAttributes* user, const AppAttributes* app);

    void Fetch(const UserAttributes* user, const AppAttributes* app);
    void HandleFetchCompleted(Sdk::ConfigOrigin origin);
    void FilterSettings();
    template <class T>
    void FillAtOnce(std::span<const RemoteSettingPtr<T>> settings);
    template <class T>
    void Fill(const std::vector<RemoteSettingPtr<T>>& settings);

    bool GetBool(std::string_view key, bool defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) const;
    template <class T>
    typename RemoteSetting<T>::Value Read(const RemoteSetting<T>& setting) const;

    static inline std::optional<std::string> s_DefaultEnvironmentId;
    static inline std::vector<std::unique_ptr<RemoteConfigClient>> s_RemoteConfigClients;

    std::optional<std::string> m_EnvironmentId;
    bool m_IsFetchCompleted = false;
    Engine::Event<> Completed{"RemoteConfigClient.Completed"};
    std::vector<RemoteSettingPtr<bool>> m_BoolSettings;
    std::vector<RemoteSettingPtr<float>> m_FloatSettings;
    std::vector<RemoteSettingPtr<int>> m_IntSettings;
    std::vector<RemoteSettingPtr<std::int64_t>> m_LongSettings;
    std::vector<RemoteSettingPtr<std::string>> m_StringSettings;
};

}  // namespace Vunel::BaseLib::Framework
