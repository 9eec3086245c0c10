/*
 * Splits a text into the parts of an absolute URI and judges whether a text is spelled correctly.
 * Parse works on a shrinking view: it trims, takes the scheme, then user info, host and port, and
 * finally cuts fragment and query off the end so that the path remains. The first broken rule
 * gives nullopt, so a half-filled Uri never reaches the caller. IsWellFormed checks the characters
 * itself and leaves the structure to Parse.
 */
#include "BaseLib/Common/Uri.h"

#include <algorithm>
#include <cctype>

namespace Vunel::BaseLib::Common {

namespace {

// The cast matters: isalpha is undefined for the negative values a plain char can hold.
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// '%' is absent from the set because IsWellFormed handles escapes before asking here.
bool IsAllowedUriChar(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    return allowed.find(c) != std::string_view::npos;
}

// The comparison is case-sensitive, so the scheme must be lower-cased first.
bool NeedsAuthority(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "ws" || scheme == "wss";
}

bool IsHostChar(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '%'; }

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    // Surrounding white space is tolerated by the parse, not by IsWellFormed.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);

    Uri uri;
    uri.OriginalString = std::string(text);
    const auto colon = text.find(':');
    // A one-letter "scheme" is a drive letter, not a URI.
    if (colon == std::string_view::npos || colon < 2 || !IsAlpha(text[0])) return std::nullopt;
    for (char c : text.substr(0, colon))
        if (!(IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.')) return std::nullopt;
    uri.Scheme = Lower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);

    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        // The last '@' divides, so "a@b@host" has the user info "a@b".
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            uri.UserInfo = std::string(authority.substr(0, at));
            authority.remove_prefix(at + 1);
        }
        std::string_view host = authority;
        if (authority.starts_with('[')) {  // IPv6 literal
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            // The brackets stay in Host, and the colons between them are not taken for a port
            // separator.
            host = authority.substr(0, close + 1);
            authority.remove_prefix(close + 1);
            if (!authority.empty() && authority[0] != ':') return std::nullopt;
        } else {
            // Without a colon the whole authority is the host. "a:b:80" splits into "a:b" and
            // ":80", and the check below then refuses the colon in the host.
            const auto portColon = authority.rfind(':');
            host = authority.substr(0, portColon);
            authority = portColon == std::string_view::npos ? std::string_view{} : authority.substr(portColon);
            for (char c : host)
                if (!IsHostChar(c)) return std::nullopt;
        }
        if (!authority.empty()) {  // ":port"
            std::string_view digits = authority.substr(1);
            // A bare colon is refused. At most five digits keep stoi within int: 99999 converts,
            // then fails the range check.
            if (digits.empty() || digits.size() > 5) return std::nullopt;
            for (char c : digits)
                if (!IsDigit(c)) return std::nullopt;
            uri.Port = std::stoi(std::string(digits));
            if (uri.Port > 65535) return std::nullopt;
        }
        uri.Host = Lower(host);
        if (uri.Host.empty() && NeedsAuthority(uri.Scheme)) return std::nullopt;
    } else if (NeedsAuthority(uri.Scheme) || rest.empty()) {
        return std::nullopt;
    }

    // The fragment is cut before the query because a '?' after '#' belongs to it: "/a#b?c" gives
    // the fragment "b?c" and no query.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        uri.Fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        uri.Query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    uri.Path = std::string(rest);
    if (uri.Path.empty() && !uri.Host.empty()) uri.Path.push_back('/');  // not = "/": GCC 12 raises a false -Wrestrict there
    return uri;
}

bool Uri::IsWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "a%4" i is 1, and 1 + 2 reaches the size 3.
            if (i + 2 >= text.size()) return false;
            if (!IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
            i += 2;
        } else if (!IsAllowedUriChar(c)) {
            return false;
        }
    }
    // An empty text passes the loop and is refused here.
    return Parse(text).has_value();
}

std::string Uri::GetLastSegment() const {
    // A path ending in '/' gives an empty segment; "bob" from "mailto:bob" has no slash and is
    // returned whole.
    const auto slash = Path.rfind('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

}  // namespace Vunel::BaseLib::Common
