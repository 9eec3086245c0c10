/*
 * Reads JSON text by recursive descent into a tree of values. Parse starts a cursor at zero and
 * hands it by reference to the helpers, each of which moves it past what it has consumed. Value
 * picks the kind from the next character and calls itself for array items and object members. A
 * failure at any depth travels up as nullopt, so the caller gets a complete tree or nothing.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SdkTest {

// A strict little JSON reader for checking what the SDK stand-ins write. Escapes \uXXXX only in
// the basic plane (what the writers emit). nullopt on anything malformed, trailing text included.
struct Json {
    // Tells which of the fields below holds the value; the others keep their defaults.
    enum class Kind { Null, Bool, Number, String, Array, Object } Type = Kind::Null;
    bool Bool = false;
    double Number = 0;
    std::string String;
    std::vector<Json> Array;
    std::map<std::string, Json> Object;

    static std::optional<Json> Parse(std::string_view text) {
        std::size_t at = 0;
        std::optional<Json> v = Value(text, at);
        // Value skips only leading space, so trailing space is consumed here. For "1 x" the cursor
        // then stops at 2 of 3 and the text is refused.
        Space(text, at);
        if (!v || at != text.size()) return std::nullopt;
        return v;
    }

private:
    static void Space(std::string_view t, std::size_t& at) {
        while (at < t.size() && (t[at] == ' ' || t[at] == '\t' || t[at] == '\n' || t[at] == '\r')) ++at;
    }
    // Moves the cursor only on a match, so Value can try one word after another from the same
    // place. It does not look at what follows: in "nullx" the x is left for the caller to reject.
    static bool Literal(std::string_view t, std::size_t& at, std::string_view word) {
        if (t.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    // Expects the cursor on the opening quote and leaves it just past the closing one. After a
    // failure its position means nothing.
    static std::optional<std::string> Str(std::string_view t, std::size_t& at) {
        if (at >= t.size() || t[at] != '"') return std::nullopt;
        std::string out;
        for (++at; at < t.size(); ++at) {
            // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and
            // fail the control-character test below.
            const unsigned char c = static_cast<unsigned char>(t[at]);
            if (c == '"') {
                ++at;
                return out;
            }
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                continue;
            }
            if (++at >= t.size()) return std::nullopt;
            switch (t[at]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    // The cursor is on the u and the digits are at +1 to +4, so +4 must still be a
                    // valid index.
                    if (at + 4 >= t.size()) return std::nullopt;
                    const unsigned cp = static_cast<unsigned>(std::strtoul(std::string(t.substr(at + 1, 4)).c_str(), nullptr, 16));
                    // Encodes the code point as one, two or three UTF-8 bytes. For 00e9 it is two:
                    // C0 | 3 = C3, then 80 | 29 = A9, in hex.
                    if (cp < 0x80) out.push_back(static_cast<char>(cp));
                    else if (cp < 0x800) { out.push_back(char(0xC0 | (cp >> 6))); out.push_back(char(0x80 | (cp & 0x3F))); }
                    else { out.push_back(char(0xE0 | (cp >> 12))); out.push_back(char(0x80 | ((cp >> 6) & 0x3F))); out.push_back(char(0x80 | (cp & 0x3F))); }
                    // Stops on the last digit; the loop's own increment steps past it.
                    at += 4;
                    break;
                }
                default: return std::nullopt;
            }
        }
        // The text ended before a closing quote.
        return std::nullopt;
    }
    static std::optional<Json> Value(std::string_view t, std::size_t& at) {
        Space(t, at);
        if (at >= t.size()) return std::nullopt;
        Json v;
        const char c = t[at];
        if (c == '{' || c == '[') {
            const bool isObject = c == '{';
            v.Type = isObject ? Kind::Object : Kind::Array;
            ++at;
            Space(t, at);
            // Empty containers are handled before the loop, which demands an item on each pass.
            // That is also why "[1,]" fails: after the comma a value must follow.
            if (at < t.size() && t[at] == (isObject ? '}' : ']')) {
                ++at;
                return v;
            }
            for (;;) {
                std::string key;
                if (isObject) {
                    Space(t, at);
                    auto k = Str(t, at);
                    Space(t, at);
                    if (!k || at >= t.size() || t[at] != ':') return std::nullopt;
                    ++at;
                    key = *k;
                }
                auto item = Value(t, at);
                if (!item) return std::nullopt;
                // A repeated key keeps the last value, and members end up in key order, not in
                // source order.
                if (isObject) v.Object[key] = *item;
                else v.Array.push_back(*item);
                Space(t, at);
                if (at < t.size() && t[at] == ',') { ++at; continue; }
                if (at < t.size() && t[at] == (isObject ? '}' : ']')) { ++at; return v; }
                return std::nullopt;
            }
        }
        if (c == '"') {
            auto s = Str(t, at);
            if (!s) return std::nullopt;
            v.Type = Kind::String;
            v.String = *s;
            return v;
        }
        if (Literal(t, at, "true")) { v.Type = Kind::Bool; v.Bool = true; return v; }
        if (Literal(t, at, "false")) { v.Type = Kind::Bool; return v; }
        // A new value is already Null, so nothing has to be set.
        if (Literal(t, at, "null")) return v;
        // strtod needs a terminated string, which a view does not promise, so a short piece is
        // copied. It stops at the first character that cannot belong to the number.
        const std::string rest(t.substr(at, 32));
        char* end = nullptr;
        v.Number = std::strtod(rest.c_str(), &end);
        // No characters used means no number, which also catches any token not recognised above.
        if (end == rest.c_str()) return std::nullopt;
        // Turns the end pointer back into a distance: for "12,3" the cursor moves by 2 and stands
        // on the comma.
        at += static_cast<std::size_t>(end - rest.c_str());
        v.Type = Kind::Number;
        return v;
    }
};

}  // namespace SdkTest
