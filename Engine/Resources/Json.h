#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A JSON document value (RFC 8259). Parse is strict (UTF-8 only, no comments, no trailing
// commas), limits nesting to 128 levels so hostile input cannot exhaust the stack, and keeps
// object members in file order; a repeated key replaces the earlier value. Readers never throw:
// a missing key or a value of another type reads as the fallback.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_Type(Type::Bool), m_Bool(value) {}
    JsonValue(double value) : m_Type(Type::Number), m_Number(value) {}
    JsonValue(int value) : JsonValue(static_cast<double>(value)) {}
    JsonValue(std::string value) : m_Type(Type::String), m_String(std::move(value)) {}
    JsonValue(const char* value) : JsonValue(std::string(value)) {}
    static JsonValue MakeArray() { JsonValue v; v.m_Type = Type::Array; return v; }
    static JsonValue MakeObject() { JsonValue v; v.m_Type = Type::Object; return v; }

    // Nullopt on malformed text; `error` then says what and where (byte offset).
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);
    // Compact text that Parse reads back to an equal value.
    std::string Dump() const;

    Type GetType() const { return m_Type; }
    bool IsNull() const { return m_Type == Type::Null; }
    bool IsBool() const { return m_Type == Type::Bool; }
    bool IsNumber() const { return m_Type == Type::Number; }
    bool IsString() const { return m_Type == Type::String; }
    bool IsArray() const { return m_Type == Type::Array; }
    bool IsObject() const { return m_Type == Type::Object; }

    bool AsBool(bool fallback = false) const { return IsBool() ? m_Bool : fallback; }
    double AsNumber(double fallback = 0.0) const { return IsNumber() ? m_Number : fallback; }
    float AsFloat(float fallback = 0.0f) const { return IsNumber() ? static_cast<float>(m_Number) : fallback; }
    // Only a whole number within int's range counts as an int.
    int AsInt(int fallback = 0) const;
    std::string AsString(std::string fallback = {}) const { return IsString() ? m_String : fallback; }

    // Array items / object members; empty for other types.
    const std::vector<JsonValue>& Items() const { return m_Items; }
    const std::vector<Member>& Members() const { return m_Members; }
    std::size_t Size() const { return IsArray() ? m_Items.size() : IsObject() ? m_Members.size() : 0; }
    // Null when absent or when this is not an object.
    const JsonValue* Find(std::string_view key) const;
    // A shared null value when absent, so chains like doc["a"]["b"].AsInt() are safe.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](std::size_t index) const;

    // Building: Add makes this an array, Set an object (replacing a member with that key).
    JsonValue& Add(JsonValue item);
    JsonValue& Set(std::string key, JsonValue value);

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    friend class JsonBuilder;
    void DumpTo(std::string& out) const;

    Type m_Type = Type::Null;
    bool m_Bool = false;
    double m_Number = 0.0;
    std::string m_String;
    std::vector<JsonValue> m_Items;
    std::vector<Member> m_Members;
};

}  // namespace Engine
