#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <map>

#include "Engine/Resources/Json.h"

namespace Sdk {

// The values of one environment of the remote configuration, with typed reads by key. A key that
// is missing, or whose value is JSON null, reads as the given default. A value of another type
// (a string where an int is asked for, 2.5 or 3e9 for an int, a number beyond float's range)
// also reads as the default and is reported once per configuration and key as a warning,
// so a refill on every completion does not flood the log. Numbers are doubles, so a long is exact
// up to 2^53. Frame-loop thread only.
class RemoteConfiguration {
public:
    using ValueMap = std::map<std::string, Engine::JsonValue, std::less<>>;

    RemoteConfiguration(std::string environmentId, ValueMap values);

    const std::string& GetEnvironmentId() const { return m_EnvironmentId; }
    bool HasKey(std::string_view key) const;
    const ValueMap& GetValues() const { return m_Values; }

    bool GetBool(std::string_view key, bool defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) const;

private:
    const Engine::JsonValue* Lookup(std::string_view key) const;
    void ReportWrongType(std::string_view key, const char* wanted) const;

    std::string m_EnvironmentId;
    ValueMap m_Values;
    mutable std::set<std::string, std::less<>> m_ReportedKeys;
};

// A whole remote-configuration document: every environment, and which one is the default.
//
//   {
//     "defaultEnvironment": "production",
//     "environments": {
//       "production": { "AdsInterstitialInterval": 45, "OpeationGuideLimit": 3 },
//       "development": { "AdsInterstitialInterval": 5 }
//     }
//   }
//
// "environments" must be an object of objects and "defaultEnvironment" must name one of them;
// other top-level members are ignored, so the format can grow.
struct RemoteConfigDocument {
    std::string DefaultEnvironment;
    std::map<std::string, std::shared_ptr<const RemoteConfiguration>, std::less<>> Environments;

    // Nullopt when the text is not such a document; error says why.
    static std::optional<RemoteConfigDocument> Parse(std::string_view text, std::string* error = nullptr);
    // Null when the document has no such environment; an empty id means the default one.
    std::shared_ptr<const RemoteConfiguration> Find(std::string_view environmentId) const;
};

}  // namespace Sdk
