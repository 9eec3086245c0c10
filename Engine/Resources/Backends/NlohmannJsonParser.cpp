// JsonValue::Parse on nlohmann-json's SAX parser (header only, built into the engine). Limits:
// strict RFC 8259 text (UTF-8 only, no comments, one value and nothing after it; a UTF-8 byte
// order mark is skipped), nesting to 128 levels, error messages cut to 200 bytes and free of the
// input they quote, each with the byte offset where parsing stopped. Depends on nlohmann-json.
#include "Engine/Resources/Json.h"

#include <cstddef>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Deeper documents are refused: values are destroyed, compared and written recursively.
constexpr std::size_t kMaxDepth = 128;
// Longer parser messages are cut (a number too large to read is quoted in full).
constexpr std::size_t kMaxMessageBytes = 200;

using Library = nlohmann::json;

// Hands the text to the parser byte by byte and counts what it has handed out, so that an error
// the builder finds itself (nesting too deep) can say where it is.
class CountingReader {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingReader(const char* at, std::size_t* handedOut) : m_At(at), m_HandedOut(handedOut) {}
    const char& operator*() const { return *m_At; }
    CountingReader& operator++() {
        ++m_At;
        ++*m_HandedOut;
        return *this;
    }
    bool operator==(const CountingReader& other) const { return m_At == other.m_At; }

private:
    const char* m_At;
    std::size_t* m_HandedOut;
};

// The library's message without its "[json.exception.parse_error.101] " id and without the text
// it quotes from where it stopped ("; last read: '...'"): that is outside input, kept out of the
// log. Cut to a bounded length on a UTF-8 boundary all the same.
std::string Describe(const Library::exception& error) {
    std::string message = error.what();
    if (message.starts_with('[')) {
        if (const std::size_t close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    }
    if (const std::size_t quoted = message.find("; last read: '"); quoted != std::string::npos) {
        const std::size_t expected = message.rfind("'; expected ");
        message.erase(quoted, expected != std::string::npos && expected > quoted ? expected + 1 - quoted
                                                                                 : std::string::npos);
    }
    if (message.size() <= kMaxMessageBytes) return message;
    std::size_t cut = kMaxMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return message.substr(0, cut) + "...";
}

}  // namespace

// Builds a JsonValue from the parser's events. The open containers form a chain from the root
// down; only the innermost one grows, so the pointers to the outer ones stay valid.
class JsonBuilder {
public:
    explicit JsonBuilder(const std::size_t* bytesRead) : m_BytesRead(bytesRead) {}

    // The library's event interface.
    bool null() { return Put(JsonValue()); }
    bool boolean(bool value) { return Put(JsonValue(value)); }
    bool number_integer(Library::number_integer_t value) { return Put(JsonValue(static_cast<double>(value))); }
    bool number_unsigned(Library::number_unsigned_t value) { return Put(JsonValue(static_cast<double>(value))); }
    // -0.0 reads as 0, as -0 does (integers have no negative zero), so every value written back
    // reads as the same text again.
    bool number_float(Library::number_float_t value, const Library::string_t&) {
        return Put(JsonValue(value == 0.0 ? 0.0 : value));
    }
    bool string(Library::string_t& value) { return Put(JsonValue(std::move(value))); }
    bool binary(Library::binary_t&) {  // binary formats only, never from JSON text
        Fail("binary value", *m_BytesRead);
        return false;
    }
    bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
    bool key(Library::string_t& name) {
        m_Key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const Library::exception& error) {
        // The library counts the byte it stopped at from 1.
        Fail(Describe(error), position > 0 ? position - 1 : 0);
        return false;
    }

    std::optional<JsonValue> Finish(bool parsed, std::string* error) {
        if (parsed) return std::move(m_Root);
        if (error) *error = m_Error + " at offset " + std::to_string(m_Offset);
        return std::nullopt;
    }

private:
    bool Put(JsonValue value) {
        Place(std::move(value));
        return true;
    }
    JsonValue* Place(JsonValue value) {
        if (m_Open.empty()) {
            m_Root = std::move(value);
            return &m_Root;
        }
        JsonValue& parent = *m_Open.back();
        if (parent.IsArray()) return &parent.m_Items.emplace_back(std::move(value));
        return &parent.Set(std::move(m_Key), std::move(value));
    }
    bool Open(JsonValue container) {
        if (m_Open.size() > kMaxDepth) {
            Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels", *m_BytesRead - 1);
            return false;
        }
        m_Open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        m_Open.pop_back();
        return true;
    }
    void Fail(std::string what, std::size_t offset) {
        m_Error = std::move(what);
        m_Offset = offset;
    }

    const std::size_t* m_BytesRead;
    JsonValue m_Root;
    std::vector<JsonValue*> m_Open;
    std::string m_Key;
    std::string m_Error;
    std::size_t m_Offset = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    std::size_t bytesRead = 0;
    JsonBuilder builder(&bytesRead);
    const CountingReader first(text.data(), &bytesRead);
    const CountingReader last(text.data() + text.size(), &bytesRead);
    // Strict: one value and nothing after it; comments are refused. A UTF-8 byte order mark is
    // skipped.
    const bool parsed = Library::sax_parse(first, last, &builder, Library::input_format_t::json, true, false);
    return builder.Finish(parsed, error);
}

}  // namespace Engine
