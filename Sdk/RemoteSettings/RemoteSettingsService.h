#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"

namespace Sdk {

class RemoteConfiguration;

// The older remote-settings service: flat typed reads by key with a default, and three events. It
// is served from the remote-configuration document (its default environment) and fetches
// nothing itself: every fetch of RemoteConfigService feeds it, whichever client started it (in
// the game, the shared client's fetch before the first scene). Per fetch:
//   BeforeFetch                     when the fetch starts;
//   Updated                         each time values arrive (the cached copy, then the server's);
//   Completed(fromServer, changed, responseCode)
//                                   once the fetch has ended: fromServer when the server's answer
//                                   was accepted, changed when its values differ from those held
//                                   before it, responseCode the HTTP status (0 without an answer).
// Reads follow the same rules as RemoteConfiguration's (missing or wrong type: the default).
// Events are raised on the frame loop. Frame-loop thread only.
class RemoteSettingsService {
public:
    static constinit inline Engine::Event<> BeforeFetch{"RemoteSettingsService.BeforeFetch"};
    static constinit inline Engine::Event<> Updated{"RemoteSettingsService.Updated"};
    static constinit inline Engine::Event<bool, bool, int> Completed{"RemoteSettingsService.Completed"};

    static bool HasKey(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue);

    // The feed from RemoteConfigService.
    static void BeginFetch();
    static void Apply(std::shared_ptr<const RemoteConfiguration> settings, bool fromServer);
    static void EndFetch(bool fromServer, int responseCode);
};

}  // namespace Sdk
