/*
 * Turns the text of a configuration document into one value map per environment and gives typed
 * reads on each. Parse checks the whole shape and returns either a complete document or a reason,
 * but leaves the type of single values to the getters. Those look the key up, test type and range,
 * and otherwise report the key and return the caller's default. Environments are handed out as
 * shared pointers, so a configuration stays valid after its document is replaced.
 */
#include "Sdk/RemoteConfig/RemoteConfiguration.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Log.h"

namespace Sdk {

namespace {
// Accepts 3 and 3.0 but not 2.5. It says nothing about size, so callers test the range before
// casting.
bool IsWhole(const Engine::JsonValue& value) {
    return value.IsNumber() && std::trunc(value.AsNumber()) == value.AsNumber();
}
}  // namespace

RemoteConfiguration::RemoteConfiguration(std::string environmentId, ValueMap values)
    : m_EnvironmentId(std::move(environmentId)), m_Values(std::move(values)) {}

// Folds a missing key and a JSON null into one null result, so the getters and HasKey agree on
// both. The pointer refers into m_Values and lives as long as this configuration.
const Engine::JsonValue* RemoteConfiguration::Lookup(std::string_view key) const {
    const auto it = m_Values.find(key);
    if (it == m_Values.end() || it->second.IsNull()) return nullptr;
    return &it->second;
}

bool RemoteConfiguration::HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

void RemoteConfiguration::ReportWrongType(std::string_view key, const char* wanted) const {
    // The set is shared by all getters: a key reported as not a bool is not reported again as not
    // a string.
    if (!m_ReportedKeys.emplace(key).second) return;
    Engine::Debug::LogWarning("Remote configuration: \"" + std::string(key) + "\" in environment \"" +
                              m_EnvironmentId + "\" is not " + wanted + "; the built-in value is used");
}

bool RemoteConfiguration::GetBool(std::string_view key, bool defaultValue) const {
    const Engine::JsonValue* value = Lookup(key);
    if (!value) return defaultValue;
    if (value->IsBool()) return value->AsBool();
    ReportWrongType(key, "a bool");
    return defaultValue;
}

int RemoteConfiguration::GetInt(std::string_view key, int defaultValue) const {
    const Engine::JsonValue* value = Lookup(key);
    if (!value) return defaultValue;
    const double number = value->AsNumber();
    // The range test comes before the cast because converting an out-of-range double to int is
    // undefined behaviour. 3e9 is whole but above 2147483647, so it gives the default.
    if (IsWhole(*value) && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return static_cast<int>(number);
    ReportWrongType(key, "a 32-bit integer");
    return defaultValue;
}

std::int64_t RemoteConfiguration::GetLong(std::string_view key, std::int64_t defaultValue) const {
    const Engine::JsonValue* value = Lookup(key);
    if (!value) return defaultValue;
    // 2^63 itself is out of range; every double below it converts exactly.
    constexpr double c_Limit = 9223372036854775808.0;
    const double number = value->AsNumber();
    // The lower bound is inclusive because -2^63 is itself a valid 64-bit value, unlike +2^63.
    if (IsWhole(*value) && number >= -c_Limit && number < c_Limit) return static_cast<std::int64_t>(number);
    ReportWrongType(key, "a 64-bit integer");
    return defaultValue;
}

float RemoteConfiguration::GetFloat(std::string_view key, float defaultValue) const {
    const Engine::JsonValue* value = Lookup(key);
    if (!value) return defaultValue;
    // Only the range is tested, not precision: 0.1 is accepted and rounded to the nearest float,
    // while 1e39 is beyond the largest float, about 3.4e38.
    if (value->IsNumber() && std::fabs(value->AsNumber()) <= std::numeric_limits<float>::max())
        return value->AsFloat();
    ReportWrongType(key, "a float");
    return defaultValue;
}

std::optional<std::string> RemoteConfiguration::GetString(std::string_view key,
                                                          std::optional<std::string> defaultValue) const {
    const Engine::JsonValue* value = Lookup(key);
    if (!value) return defaultValue;
    // An empty string is a value of its own and is returned as such, not replaced by the default.
    if (value->IsString()) return value->AsString();
    ReportWrongType(key, "a string");
    return defaultValue;
}

std::optional<RemoteConfigDocument> RemoteConfigDocument::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<RemoteConfigDocument> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string syntax;
    const std::optional<Engine::JsonValue> root = Engine::JsonValue::Parse(text, &syntax);
    if (!root) return fail("not JSON: " + syntax);
    if (!root->IsObject()) return fail("the document is not an object");
    const Engine::JsonValue* environments = root->Find("environments");
    if (!environments || !environments->IsObject()) return fail("\"environments\" is missing or not an object");
    const Engine::JsonValue* defaultEnvironment = root->Find("defaultEnvironment");
    if (!defaultEnvironment || !defaultEnvironment->IsString())
        return fail("\"defaultEnvironment\" is missing or not a string");

    RemoteConfigDocument document;
    document.DefaultEnvironment = defaultEnvironment->AsString();
    for (const auto& [id, values] : environments->Members()) {
        // An empty id is how callers of Find ask for the default environment, so one stored under
        // that name could not be reached.
        if (id.empty()) return fail("an environment has an empty id");
        if (!values.IsObject()) return fail("environment \"" + id + "\" is not an object");
        RemoteConfiguration::ValueMap map;
        for (const auto& [key, value] : values.Members()) map.insert_or_assign(key, value);
        document.Environments.insert_or_assign(id, std::make_shared<const RemoteConfiguration>(id, std::move(map)));
    }
    // Can only be checked once every environment is in the map. It also rejects an empty
    // "environments" object and an empty default name, since neither can match an entry.
    if (!document.Environments.contains(document.DefaultEnvironment))
        return fail("\"defaultEnvironment\" names no environment");
    return document;
}

std::shared_ptr<const RemoteConfiguration> RemoteConfigDocument::Find(std::string_view environmentId) const {
    // With the default "production", an empty id looks up "production", while an unknown id such
    // as "staging" gives null and does not fall back to it.
    const auto it = Environments.find(environmentId.empty() ? std::string_view(DefaultEnvironment) : environmentId);
    return it == Environments.end() ? nullptr : it->second;
}

}  // namespace Sdk
