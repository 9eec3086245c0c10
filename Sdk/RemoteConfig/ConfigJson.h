#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

// A JSON value as the remote-configuration answer carries it. Parse is strict RFC 8259: no
// comments, no trailing commas, valid UTF-8, no lone surrogates, nothing after the value; nesting
// is capped so a hostile answer cannot exhaust the stack. Integers written without fraction or
// exponent keep their exact 64-bit value. A repeated object key replaces the earlier value.
class ConfigJson {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using ObjectMap = std::map<std::string, ConfigJson, std::less<>>;

    static constexpr int c_MaxDepth = 64;

    // Nullopt on malformed text; error (when given) says what and at which byte.
    static std::optional<ConfigJson> Parse(std::string_view text, std::string* error = nullptr);

    Type GetType() const { return m_Type; }
    bool IsNull() const { return m_Type == Type::Null; }
    bool IsBool() const { return m_Type == Type::Bool; }
    bool IsNumber() const { return m_Type == Type::Number; }
    bool IsString() const { return m_Type == Type::String; }
    bool IsObject() const { return m_Type == Type::Object; }

    bool GetBool() const { return m_Bool; }
    double GetNumber() const { return m_Number; }
    // The exact value of an integral number that fits in 64 bits; nullopt otherwise.
    std::optional<std::int64_t> GetInteger() const;
    const std::string& GetString() const { return m_String; }
    // Empty unless this is an object.
    const ObjectMap& GetMembers() const;
    // Null when absent or when this is not an object.
    const ConfigJson* Find(std::string_view key) const;

    friend bool operator==(const ConfigJson& a, const ConfigJson& b);

private:
    friend class ConfigJsonParser;

    Type m_Type = Type::Null;
    bool m_Bool = false;
    double m_Number = 0.0;
    std::optional<std::int64_t> m_Integer;
    std::string m_String;
    std::vector<ConfigJson> m_Items;
    std::shared_ptr<ObjectMap> m_Members;  // a map of an incomplete type needs the indirection
};

}  // namespace Sdk
