#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vunel::BaseLib::Common {

// An absolute URI split into its parts (RFC 3986). Parse is lenient about characters that should
// have been escaped (as a browser would be); IsWellFormed tells whether the text is correct as
// written.
struct Uri {
    std::string OriginalString;
    std::string Scheme;    // lower case
    std::string UserInfo;
    std::string Host;      // empty for schemes without an authority
    int Port = -1;         // -1 when not given
    std::string Path;      // as written; "/" for an empty path after an authority
    std::string Query;     // without '?'
    std::string Fragment;  // without '#'

    // Null unless text is an absolute URI: a scheme, ':' and, for the network schemes (http,
    // https, ftp, ws, wss), "//" and a host.
    static std::optional<Uri> Parse(std::string_view text);
    // Every character is unreserved, reserved or a correct percent escape, and the text parses.
    static bool IsWellFormed(std::string_view text);

    // The last path segment ("clip.mp4" of "https://host/video/clip.mp4"), empty when none.
    std::string GetLastSegment() const;
};

}  // namespace Vunel::BaseLib::Common
