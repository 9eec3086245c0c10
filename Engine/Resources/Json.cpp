/*
 * Looks up, edits, compares and writes JSON values. A lookup that misses by key or index yields
 * one shared null value, so reads can be chained without checks between them. Adding an item or a
 * member first turns a value of another type into the container needed, dropping what it held.
 * Writing appends to a single string, recursing into nested containers, so stack use grows with
 * depth.
 */
#include "Engine/Resources/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

void DumpString(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

const JsonValue& NullValue() {
    static const JsonValue null;
    return null;
}

}  // namespace

int JsonValue::AsInt(int fallback) const {
    // 2.0 gives 2 and 2.5 the fallback. NaN differs from itself and stops here; infinity equals
    // its floor and is stopped by the range test.
    if (!IsNumber() || std::floor(m_Number) != m_Number) return fallback;
    // Tested before the cast, since converting a double outside int's range is undefined.
    if (m_Number < std::numeric_limits<int>::min() || m_Number > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(m_Number);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : m_Members)
        if (name == key) return &value;
    return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* found = Find(key);
    return found ? *found : NullValue();
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    return index < m_Items.size() ? m_Items[index] : NullValue();
}

JsonValue& JsonValue::Add(JsonValue item) {
    if (m_Type != Type::Array) *this = MakeArray();
    m_Items.push_back(std::move(item));
    return m_Items.back();
}

// A linear search keeps keys unique. A repeated key keeps its first place and takes the last
// value: a=1, b=2, a=3 ends as a=3, b=2.
JsonValue& JsonValue::Set(std::string key, JsonValue value) {
    if (m_Type != Type::Object) *this = MakeObject();
    for (auto& [name, existing] : m_Members)
        if (name == key) return existing = std::move(value);
    m_Members.emplace_back(std::move(key), std::move(value));
    return m_Members.back().second;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.m_Type != b.m_Type) return false;
    switch (a.m_Type) {
        case JsonValue::Type::Null: return true;
        case JsonValue::Type::Bool: return a.m_Bool == b.m_Bool;
        case JsonValue::Type::Number: return a.m_Number == b.m_Number;
        case JsonValue::Type::String: return a.m_String == b.m_String;
        case JsonValue::Type::Array: return a.m_Items == b.m_Items;
        // Order counts: the same members added in another order compare unequal.
        case JsonValue::Type::Object: return a.m_Members == b.m_Members;
    }
    return false;
}

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void JsonValue::DumpTo(std::string& out) const {
    switch (m_Type) {
        case Type::Null: out += "null"; break;
        case Type::Bool: out += m_Bool ? "true" : "false"; break;
        case Type::Number: {
            // JSON has no text for NaN or infinity, so they read back as null.
            if (!std::isfinite(m_Number)) { out += "null"; break; }
            char buffer[32];
            // The shortest text that reads back as the same double, which fits in 32 bytes; 1.0 is
            // written as 1. No terminator is added, so the end pointer sets the length.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, m_Number);
            out.append(buffer, result.ptr);
            break;
        }
        case Type::String: DumpString(out, m_String); break;
        case Type::Array:
            out += '[';
            for (std::size_t i = 0; i < m_Items.size(); ++i) {
                if (i) out += ',';
                m_Items[i].DumpTo(out);
            }
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (std::size_t i = 0; i < m_Members.size(); ++i) {
                if (i) out += ',';
                DumpString(out, m_Members[i].first);
                out += ':';
                m_Members[i].second.DumpTo(out);
            }
            out += '}';
            break;
    }
}

}  // namespace Engine
