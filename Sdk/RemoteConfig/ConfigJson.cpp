/*
 * Reads a strict JSON text into a tree of ConfigJson values and gives typed access to it.
 * ConfigJsonParser descends recursively with one cursor, m_At: ParseValue picks a branch by the
 * first character, and objects and arrays call it again for their contents. Each step returns
 * false on failure and callers pass that straight up, so the first message and the cursor's
 * resting place make up the error. The accessors at the end work on the finished tree without the
 * parser.
 */
#include "Sdk/RemoteConfig/ConfigJson.h"

#include <charconv>
#include <cmath>

namespace Sdk {

namespace {
// GetMembers returns a reference, so it needs an empty map that outlives the call when the value
// has no members.
const ConfigJson::ObjectMap& EmptyMembers() {
    static const ConfigJson::ObjectMap empty;
    return empty;
}
}  // namespace

class ConfigJsonParser {
public:
    // The text is viewed, not copied, and must outlive the parser.
    explicit ConfigJsonParser(std::string_view text) : m_Text(text) {}

    std::optional<ConfigJson> Run(std::string* error) {
        ConfigJson value;
        bool ok = ParseValue(value, 0);
        if (ok) {
            // Only white space may follow the value, so "1 2" fails at byte 2.
            SkipSpace();
            if (m_At != m_Text.size()) ok = Fail("text after the value");
        }
        if (ok) return value;
        if (error) *error = m_Error + " at byte " + std::to_string(m_At);
        return std::nullopt;
    }

private:
    bool Fail(const char* what) {
        // The first message wins, so an outer failure cannot hide the inner cause.
        if (m_Error.empty()) m_Error = what;
        return false;
    }

    void SkipSpace() {
        while (m_At < m_Text.size()) {
            const char c = m_Text[m_At];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_At;
        }
    }

    bool Literal(std::string_view word) {
        // Only the prefix is compared: "truex" passes here and fails in the caller, at the x.
        if (m_Text.substr(m_At, word.size()) != word) return Fail("unknown literal");
        m_At += word.size();
        return true;
    }

    // Expects a fresh out: the null branch writes nothing to it and the false branch leaves m_Bool
    // as constructed. Depth counts open containers, so scalars do not add to it.
    bool ParseValue(ConfigJson& out, int depth) {
        SkipSpace();
        if (m_At >= m_Text.size()) return Fail("unexpected end");
        switch (m_Text[m_At]) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': out.m_Type = ConfigJson::Type::String; return ParseString(out.m_String);
            case 't': out.m_Type = ConfigJson::Type::Bool; out.m_Bool = true; return Literal("true");
            case 'f': out.m_Type = ConfigJson::Type::Bool; return Literal("false");
            case 'n': return Literal("null");
            default: return ParseNumber(out);
        }
    }

    bool ParseObject(ConfigJson& out, int depth) {
        // The outermost container has depth 1, so c_MaxDepth levels are accepted and one more is
        // refused, which bounds the recursion on the stack.
        if (depth > ConfigJson::c_MaxDepth) return Fail("nesting too deep");
        ++m_At;
        out.m_Type = ConfigJson::Type::Object;
        out.m_Members = std::make_shared<ConfigJson::ObjectMap>();
        SkipSpace();
        if (m_At < m_Text.size() && m_Text[m_At] == '}') {
            ++m_At;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            // After a comma a name is required, so {"a":1,} is refused.
            if (m_At >= m_Text.size() || m_Text[m_At] != '"') return Fail("expected a member name");
            if (!ParseString(key)) return false;
            SkipSpace();
            if (m_At >= m_Text.size() || m_Text[m_At] != ':') return Fail("expected ':'");
            ++m_At;
            // The value is assigned through operator[], so a repeated member name keeps its last
            // value.
            ConfigJson value;
            if (!ParseValue(value, depth)) return false;
            (*out.m_Members)[std::move(key)] = std::move(value);
            SkipSpace();
            if (m_At >= m_Text.size()) return Fail("unexpected end");
            const char c = m_Text[m_At++];
            if (c == '}') return true;
            if (c != ',') return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(ConfigJson& out, int depth) {
        if (depth > ConfigJson::c_MaxDepth) return Fail("nesting too deep");
        ++m_At;
        out.m_Type = ConfigJson::Type::Array;
        SkipSpace();
        if (m_At < m_Text.size() && m_Text[m_At] == ']') {
            ++m_At;
            return true;
        }
        for (;;) {
            ConfigJson item;
            // A trailing comma fails here too: in [1,] the ']' reaches ParseNumber, which reports
            // an unexpected character.
            if (!ParseValue(item, depth)) return false;
            out.m_Items.push_back(std::move(item));
            SkipSpace();
            if (m_At >= m_Text.size()) return Fail("unexpected end");
            const char c = m_Text[m_At++];
            if (c == ']') return true;
            if (c != ',') return Fail("expected ',' or ']'");
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The JSON grammar is checked by hand first, since from_chars alone would also take words such
    // as inf or nan. It then converts the characters accepted here.
    bool ParseNumber(ConfigJson& out) {
        const std::size_t start = m_At;
        auto digits = [&] {
            const std::size_t from = m_At;
            while (m_At < m_Text.size() && IsDigit(m_Text[m_At])) ++m_At;
            return m_At > from;
        };
        if (m_At < m_Text.size() && m_Text[m_At] == '-') ++m_At;
        // A leading zero stands alone: for "01" the number ends after the 0 and the caller then
        // trips over the 1.
        if (m_At < m_Text.size() && m_Text[m_At] == '0') {
            ++m_At;
        } else if (!digits()) {
            return Fail("unexpected character");
        }
        bool integral = true;
        if (m_At < m_Text.size() && m_Text[m_At] == '.') {
            ++m_At;
            integral = false;
            if (!digits()) return Fail("expected digits after '.'");
        }
        if (m_At < m_Text.size() && (m_Text[m_At] == 'e' || m_Text[m_At] == 'E')) {
            ++m_At;
            integral = false;
            if (m_At < m_Text.size() && (m_Text[m_At] == '+' || m_Text[m_At] == '-')) ++m_At;
            if (!digits()) return Fail("expected exponent digits");
        }
        const char* first = m_Text.data() + start;
        const char* last = m_Text.data() + m_At;
        double number = 0.0;
        const auto parsed = std::from_chars(first, last, number);
        if (parsed.ec != std::errc() || !std::isfinite(number)) return Fail("number out of range");
        out.m_Type = ConfigJson::Type::Number;
        out.m_Number = number;
        // The integer is kept beside the double because a double loses digits: 9007199254740993
        // would become 9007199254740992. A whole number too large for 64 bits stays as the double
        // only.
        if (integral) {
            std::int64_t whole = 0;
            const auto exact = std::from_chars(first, last, whole);
            if (exact.ec == std::errc() && exact.ptr == last) out.m_Integer = whole;
        }
        return true;
    }

    bool Hex4(unsigned& out) {
        // m_At never passes the end of the text, so the subtraction cannot wrap.
        if (m_Text.size() - m_At < 4) return Fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_Text[m_At++];
            out <<= 4;
            if (IsDigit(c)) out |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<unsigned>(c - 'A' + 10);
            else return Fail("bad \\u escape");
        }
        return true;
    }

    // Six bits go into each continuation byte, the rest into the lead. Example: U+00E9 gives 0xC0
    // | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // One raw UTF-8 sequence, checked for overlong forms, surrogates and the upper bound.
    bool CopyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(m_Text[m_At]);
        int length = 0;
        unsigned cp = 0;
        // 0xC0 and 0xC1 could only start overlong forms, and leads from 0xF5 up would exceed
        // U+10FFFF, so none of them is accepted.
        if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07;
        else return Fail("invalid UTF-8");
        if (m_Text.size() - m_At < static_cast<std::size_t>(length)) return Fail("invalid UTF-8");
        for (int i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(m_Text[m_At + i]);
            if ((c & 0xC0) != 0x80) return Fail("invalid UTF-8");
            cp = (cp << 6) | (c & 0x3F);
        }
        const unsigned minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // The lead alone does not settle it: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80
        // to 0x110000, above the limit.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Fail("invalid UTF-8");
        out.append(m_Text.substr(m_At, length));
        m_At += length;
        return true;
    }

    // Appends to out, so out must start empty; the cursor must be on the opening quote.
    bool ParseString(std::string& out) {
        ++m_At;  // the opening quote
        for (;;) {
            if (m_At >= m_Text.size()) return Fail("unterminated string");
            // Unsigned, so bytes from 0x80 up do not turn negative and pass for control
            // characters.
            const auto c = static_cast<unsigned char>(m_Text[m_At]);
            if (c == '"') {
                ++m_At;
                return true;
            }
            if (c < 0x20) return Fail("control character in string");
            if (c >= 0x80) {
                if (!CopyUtf8(out)) return false;
                continue;
            }
            ++m_At;
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                continue;
            }
            if (m_At >= m_Text.size()) return Fail("unterminated string");
            switch (m_Text[m_At++]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (m_Text.substr(m_At, 2) != "\\u") return Fail("lone high surrogate");
                        m_At += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("lone high surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: return Fail("bad escape");
            }
        }
    }

    std::string_view m_Text;
    std::size_t m_At = 0;
    std::string m_Error;
};

std::optional<ConfigJson> ConfigJson::Parse(std::string_view text, std::string* error) {
    return ConfigJsonParser(text).Run(error);
}

std::optional<std::int64_t> ConfigJson::GetInteger() const {
    if (m_Type != Type::Number) return std::nullopt;
    if (m_Integer) return m_Integer;
    // 3.0 or 1e3 still name a whole number; beyond 2^53 a double is no longer exact.
    constexpr double c_ExactLimit = 9007199254740992.0;
    // The limit also keeps the cast in range. 2.5 fails the trunc test and yields nothing, as does
    // 1e16, which is whole but beyond the limit.
    if (std::trunc(m_Number) == m_Number && std::fabs(m_Number) <= c_ExactLimit)
        return static_cast<std::int64_t>(m_Number);
    return std::nullopt;
}

const ConfigJson::ObjectMap& ConfigJson::GetMembers() const {
    return m_Members ? *m_Members : EmptyMembers();
}

// The pointer leads into this value's member map, so it is valid only while that map and its entry
// live.
const ConfigJson* ConfigJson::Find(std::string_view key) const {
    if (!m_Members) return nullptr;
    const auto it = m_Members->find(key);
    return it == m_Members->end() ? nullptr : &it->second;
}

bool operator==(const ConfigJson& a, const ConfigJson& b) {
    if (a.m_Type != b.m_Type) return false;
    switch (a.m_Type) {
        case ConfigJson::Type::Null: return true;
        case ConfigJson::Type::Bool: return a.m_Bool == b.m_Bool;
        // Both forms must match: 2 and 2.0 are unequal because only the first carries an integer,
        // and large integers that round to the same double stay apart.
        case ConfigJson::Type::Number: return a.m_Number == b.m_Number && a.m_Integer == b.m_Integer;
        case ConfigJson::Type::String: return a.m_String == b.m_String;
        case ConfigJson::Type::Array: return a.m_Items == b.m_Items;
        // Compares the contents through GetMembers, not the pointers to the maps.
        case ConfigJson::Type::Object: return a.GetMembers() == b.GetMembers();
    }
    return false;
}

}  // namespace Sdk
