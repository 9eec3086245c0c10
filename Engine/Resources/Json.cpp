#include "Engine/Resources/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Engine {

namespace {
constexpr int kMaxDepth = 128;

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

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

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_Text(text) {}

    std::optional<JsonValue> Run(std::string* error) {
        if (m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_Pos = 3;
        JsonValue root;
        SkipSpace();
        if (ParseValue(root, 0)) {
            SkipSpace();
            if (m_Pos == m_Text.size()) return root;
            Fail("unexpected text after the value");
        }
        if (error) *error = m_Error + " at offset " + std::to_string(m_Pos);
        return std::nullopt;
    }

private:
    bool Fail(const char* what) {
        if (m_Error.empty()) m_Error = what;
        return false;
    }
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_Text[m_Pos]; }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++m_Pos;
    }
    bool Literal(std::string_view word) {
        if (m_Text.substr(m_Pos, word.size()) != word) return Fail("invalid literal");
        m_Pos += word.size();
        return true;
    }

    bool ParseValue(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return Fail("nesting too deep");
        switch (Peek()) {
            case '{': return ParseObject(out, depth);
            case '[': return ParseArray(out, depth);
            case '"': out.m_Type = JsonValue::Type::String; return ParseString(out.m_String);
            case 't': out = JsonValue(true); return Literal("true");
            case 'f': out = JsonValue(false); return Literal("false");
            case 'n': out = JsonValue(); return Literal("null");
            default: return ParseNumber(out);
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        out = JsonValue::MakeObject();
        ++m_Pos;
        SkipSpace();
        if (Peek() == '}') { ++m_Pos; return true; }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail("expected a member name");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':'");
            ++m_Pos;
            SkipSpace();
            JsonValue value;
            if (!ParseValue(value, depth + 1)) return false;
            out.Set(std::move(key), std::move(value));
            SkipSpace();
            if (Peek() == ',') { ++m_Pos; continue; }
            if (Peek() == '}') { ++m_Pos; return true; }
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        out = JsonValue::MakeArray();
        ++m_Pos;
        SkipSpace();
        if (Peek() == ']') { ++m_Pos; return true; }
        for (;;) {
            SkipSpace();
            JsonValue item;
            if (!ParseValue(item, depth + 1)) return false;
            out.m_Items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ',') { ++m_Pos; continue; }
            if (Peek() == ']') { ++m_Pos; return true; }
            return Fail("expected ',' or ']'");
        }
    }

    bool Hex4(std::uint32_t& out) {
        if (m_Pos + 4 > m_Text.size()) return Fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_Text[m_Pos++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return Fail("bad \\u escape");
        }
        return true;
    }

    bool ParseString(std::string& out) {
        ++m_Pos;  // opening quote
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            const char c = m_Text[m_Pos++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
            if (c != '\\') { out += c; continue; }
            if (AtEnd()) return Fail("unterminated escape");
            switch (m_Text[m_Pos++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && m_Text.substr(m_Pos, 2) == "\\u") {
                        const std::size_t save = m_Pos;
                        m_Pos += 2;
                        std::uint32_t low = 0;
                        if (!Hex4(low)) return false;
                        if (low >= 0xDC00 && low < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        else m_Pos = save;
                    }
                    // A lone surrogate cannot be encoded in UTF-8.
                    if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
                    AppendUtf8(out, cp);
                    break;
                }
                default: return Fail("unknown escape");
            }
        }
    }

    bool ParseNumber(JsonValue& out) {
        const std::size_t start = m_Pos;
        auto digits = [&] {
            const std::size_t from = m_Pos;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++m_Pos;
            return m_Pos - from;
        };
        if (Peek() == '-') ++m_Pos;
        if (Peek() == '0') ++m_Pos;
        else if (digits() == 0) return Fail("unexpected character");
        if (Peek() == '.') {
            ++m_Pos;
            if (digits() == 0) return Fail("digits expected after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_Pos;
            if (Peek() == '+' || Peek() == '-') ++m_Pos;
            if (digits() == 0) return Fail("digits expected in exponent");
        }
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(m_Text.data() + start, m_Text.data() + m_Pos, value);
        if (ec == std::errc::result_out_of_range) {
            // Underflow reads as (nearly) zero; overflow gives infinity and is refused below.
            value = std::strtod(std::string(m_Text.substr(start, m_Pos - start)).c_str(), nullptr);
        } else if (ec != std::errc() || ptr != m_Text.data() + m_Pos) {
            return Fail("bad number");
        }
        if (!std::isfinite(value)) return Fail("number out of range");
        out = JsonValue(value);
        return true;
    }

    std::string_view m_Text;
    std::size_t m_Pos = 0;
    std::string m_Error;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    return JsonParser(text).Run(error);
}

int JsonValue::AsInt(int fallback) const {
    if (!IsNumber() || std::floor(m_Number) != m_Number) return fallback;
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
            if (!std::isfinite(m_Number)) { out += "null"; break; }
            char buffer[32];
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
