#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Sdk/RemoteConfig/RemoteConfiguration.h"

namespace Sdk {

// Where the values of a completed fetch came from.
enum class ConfigOrigin : int { Default = 0, Cached = 1, Remote = 2 };

// The remote-configuration service stand-in: a JSON document (RemoteConfigDocument) fetched over
// HTTP or HTTPS. Each Fetch delivers, through FetchCompleted on the frame loop:
//   - without a URL: one completion with origin Default;
//   - with one: first the answer cached by an earlier run, if there is a readable one (Cached),
//     then the server's answer (Remote); when the server's answer cannot be used (no network, an
//     HTTP error, larger than c_MaxDocumentBytes, not a valid document) the failure is logged
//     once and the completion has origin Default, leaving the current configuration as it was.
// The current configuration is the selected environment of the last accepted document (the
// default environment unless one was selected); a completion with origin Default when nothing was
// accepted carries an empty configuration, so every read gives its default. An accepted server
// answer replaces the cache file atomically (temporary file, flushed, renamed over it).
// Every fetch also feeds RemoteSettingsService. Frame-loop thread only.
class RemoteConfigService {
public:
    static constexpr std::size_t c_MaxDocumentBytes = 64 * 1024;
    static constexpr const char* c_UrlVariable = "FUSERELAY_REMOTE_CONFIG_URL";
    static constexpr const char* c_CacheFileName = "RemoteConfig.json";
    // The settings asset naming the URL: {"url": "https://..."}.
    static constexpr const char* c_SettingsAsset = "Settings/RemoteConfig";
    // The environment id of the empty configuration used when no document was ever accepted.
    static constexpr const char* c_BuiltInEnvironmentId = "default";

    static constinit inline Engine::Event<ConfigOrigin> FetchCompleted{"RemoteConfigService.FetchCompleted"};

    // Applies to the deliveries that follow; empty selects the document's default environment.
    static void SetEnvironmentId(std::string environmentId);
    static const std::string& GetEnvironmentId();

    static void Fetch();
    // Null until the first completion.
    static std::shared_ptr<const RemoteConfiguration> GetCurrentConfiguration();

    // The URL, first found of: $FUSERELAY_REMOTE_CONFIG_URL when set and not empty; the URL set
    // here (nullopt removes it, an empty text means none); the settings asset's "url". An empty
    // result means no fetch.
    static void SetUrl(std::optional<std::string> url);
    static std::string GetUrl();

    // The cache file, in the persistent data directory (Engine::Paths).
    static std::filesystem::path GetCacheFile();

    static int GetFetchCount();
};

}  // namespace Sdk
