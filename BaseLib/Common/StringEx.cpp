/*
 * Implements text checks, path checks and directory clean-up on top of a few private helpers.
 * White-space decisions run through ForEachChar, which decodes UTF-8 one character at a time,
 * while case and letter tests look at single bytes. IsValid is the gate most checks pass first.
 * The path functions split text on '/' and '.', and the two functions that walk a directory first
 * ask IsExistingDirectory. No state is kept between calls.
 */
#include "BaseLib/Common/StringEx.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Vunel::BaseLib::Common::StringEx {

namespace {

// One character of UTF-8 text at the front of s: its code point and byte length. A malformed
// sequence (a stray continuation byte, a truncated, overlong or surrogate form, a value beyond
// U+10FFFF) is one byte of no code point; as a decoder's replacement character it is no white
// space.
struct Utf8Char {
    std::optional<char32_t> CodePoint;
    std::size_t Length = 1;
};

// Needs non-empty text, since the lead byte is read unconditionally. The default result, no code
// point and length 1, makes the caller step over one malformed byte and try again at the next.
Utf8Char DecodeFront(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The bounds test comes first, so a sequence cut off by the end of the text fails without
    // reading past it.
    const auto continues = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < s.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    // Leads C0 and C1 could only form overlong sequences, hence the start at C2. The bytes C2 A0
    // give 2 << 6 | 0x20, which is U+00A0.
    if (lead >= 0xC2 && lead <= 0xDF && continues(1)) return {char32_t(lead & 0x1F) << 6 | (byte(1) & 0x3F), 2};
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        if (continues(1, low, high) && continues(2))
            return {char32_t(lead & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F), 3};
        return {};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        if (continues(1, low, high) && continues(2) && continues(3))
            return {char32_t(lead & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 | char32_t(byte(2) & 0x3F) << 6 |
                        (byte(3) & 0x3F),
                    4};
    }
    return {};
}

// Calls f(character bytes, is white space) for each character of the UTF-8 text, in order.
template <class F>
void ForEachChar(std::string_view s, F&& f) {
    // Ends because the decoded length is at least 1, even for malformed input.
    while (!s.empty()) {
        const Utf8Char c = DecodeFront(s);
        f(s.substr(0, c.Length), c.CodePoint && IsWhiteSpace(*c.CodePoint));
        s.remove_prefix(c.Length);
    }
}
// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which bytes from 0x80 up can be where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Matches greedily and keeps only the latest star for retries. For "*.mp4" and "a.b.mp4" the first
// dot matches, 'b' fails against 'm', and the star then takes one more byte at a time until the
// second dot fits.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Go back to just after the star and let it swallow one more byte of the name.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// An existing directory named by a valid extension-less path.
bool IsExistingDirectory(std::string_view dir) {
    std::error_code ec;
    // The error_code overload reports a file-system failure as false instead of throwing.
    return IsDirectory(dir, false) && fs::is_directory(fs::path(dir), ec);
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsValid(std::string_view s) {
    // Stays true for empty text, which is why the result tests for emptiness separately.
    bool blankOnly = true;
    ForEachChar(s, [&](std::string_view, bool blank) { blankOnly = blankOnly && blank; });
    return !s.empty() && !blankOnly;
}
// The null test must come first, as building a string_view from a null pointer is undefined.
bool IsValid(const char* s) { return s && IsValid(std::string_view(s)); }

bool IsValidURL(std::string_view url) {
    std::optional<Uri> ignored;
    return IsValidURL(url, ignored);
}

bool IsValidURL(std::string_view url, std::optional<Uri>& uri) {
    // Cleared first, so that an early return cannot leave the result of a previous call behind.
    uri.reset();
    if (!IsValid(url)) return false;
    uri = Uri::Parse(url);
    return uri.has_value() && Uri::IsWellFormed(url);
}

std::string GetExtension(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension, while
    // "a/b.tar.gz" gives ".gz".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    if (dot + 1 == path.size()) return {};
    return std::string(path.substr(dot));
}

std::string GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

bool IsPath(std::string_view path, bool isCreateDir) {
    try {
        if (!IsValid(path) || !IsValid(GetExtension(path))) return false;
        // A bare file name has an empty directory part, which IsDirectory rejects, so it gives
        // false when isCreateDir is set.
        return !isCreateDir || IsDirectory(GetDirectoryName(path), true);
    } catch (...) {
        return false;
    }
}

bool IsDirectory(std::string_view dir, bool isCreate) {
    try {
        if (!IsValid(dir) || IsValid(GetExtension(dir))) return false;
        if (!isCreate) return true;
        const fs::path p(dir);
        std::error_code ec;
        if (fs::is_directory(p, ec)) return true;
        fs::create_directories(p, ec);
        // The return value of create_directories tells only whether something new was made, so
        // success is judged by looking again.
        return !ec && fs::is_directory(p, ec);
    } catch (...) {
        return false;
    }
}

void DeleteAllFiles(std::string_view dir, std::optional<std::string_view> extension, bool includeFolder) {
    if (!IsExistingDirectory(dir)) return;
    const fs::path root(dir);
    for (const auto& entry : fs::directory_iterator(root)) {
        // This follows symbolic links, so a link to a directory is skipped here and left to the
        // folder pass, where remove_all deletes the link and not its target.
        if (entry.is_directory()) continue;
        if (!extension || EqualsIgnoreCase(GetExtension(entry.path().filename().string()), *extension))
            fs::remove(entry.path());
    }
    if (!includeFolder) return;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory()) fs::remove_all(entry.path());
}

int GetFileCount(std::string_view dir, std::string_view searchPattern, SearchOption searchOption) {
    if (!IsExistingDirectory(dir)) return 0;
    int count = 0;
    auto consider = [&](const fs::directory_entry& entry) {
        // The pattern is compared with the file name alone, also for files found in
        // subdirectories.
        if (!entry.is_directory() && WildcardMatch(searchPattern, entry.path().filename().string())) ++count;
    };
    if (searchOption == SearchOption::AllDirectories)
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(dir))) consider(entry);
    else
        for (const auto& entry : fs::directory_iterator(fs::path(dir))) consider(entry);
    return count;
}

bool EqualsIgnoreCase(std::optional<std::string_view> str, std::optional<std::string_view> other) {
    if (!str || !other) return !str && !other;
    // The four-iterator form returns false for different lengths, so neither text is read past its
    // end.
    return std::equal(str->begin(), str->end(), other->begin(), other->end(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

bool IsInteger(std::string_view s) {
    // IsValid is needed because all_of is true for empty text. Signs are refused and the size is
    // not checked, so a passing text may still be too large for an int.
    return IsValid(s) && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A word starts at a letter and runs through letters and apostrophes, so "don't" stays one word.
// "hELLO NASA" becomes "Hello NASA".
std::optional<std::string> ToTitleCase(std::string_view text) {
    if (!IsValid(text)) return std::nullopt;
    std::string out(text);
    std::size_t i = 0;
    while (i < out.size()) {
        if (!IsLetter(out[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < out.size() && (IsLetter(out[end]) || out[end] == '\'')) ++end;
        // Looks for lower-case letters only, so an apostrophe does not stop a word from counting
        // as all capitals.
        const bool allCaps = std::none_of(out.begin() + static_cast<std::ptrdiff_t>(i),
                                          out.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](char c) { return std::islower(static_cast<unsigned char>(c)); });
        if (!allCaps) {
            out[i] = Upper(out[i]);
            for (std::size_t k = i + 1; k < end; ++k) out[k] = Lower(out[k]);
        }
        i = end;
    }
    return out;
}

std::string TrimAll(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    ForEachChar(str, [&](std::string_view c, bool blank) {
        if (!blank) out.append(c);
    });
    return out;
}

// Returns a view into the caller's text, valid only as long as that text. For " a b " begin
// settles at 1 and end at 4, giving "a b".
std::string_view Trim(std::string_view str) {
    // These starting values leave begin no smaller than end when no visible character turns up,
    // which selects the empty result.
    std::size_t begin = str.size(), end = 0, at = 0;
    ForEachChar(str, [&](std::string_view c, bool blank) {
        if (!blank) {
            begin = std::min(begin, at);
            end = at + c.size();
        }
        at += c.size();
    });
    return begin < end ? str.substr(begin, end - begin) : std::string_view();
}

}  // namespace Vunel::BaseLib::Common::StringEx
