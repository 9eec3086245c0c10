#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Opens a link in the user's browser or store. Only "https:" links and the app-store scheme
// "market:" are opened; anything else (http, file, javascript, custom schemes, text with spaces or
// control characters) is refused with a warning in the log. The desktop opener runs xdg-open
// with the link as its one argument (no shell is involved), and only inside a desktop session
// (DISPLAY or WAYLAND_DISPLAY set). Frame-loop thread.
class UrlOpener {
public:
    // Returns true when the link was handed to the opener and it accepted it.
    using Opener = std::function<bool(const std::string& url)>;

    static bool OpenURL(std::string_view url);
    // Whether a link would be allowed through.
    static bool IsAllowed(std::string_view url);

    // Tests install an opener that records; an empty one restores xdg-open.
    static void SetOpener(Opener opener);
};

}  // namespace Engine
