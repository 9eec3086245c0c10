/*
 * Checks a link against two schemes and hands it to a replaceable opener, or to xdg-open when none
 * is installed. OpenURL refuses first, so neither path receives a link that IsAllowed rejects. The
 * installed opener is shared static state, emptied by the module-stage reset. On the default path
 * a true result means only that the process started, not that a page was shown.
 */
#include "Engine/Platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"

extern char** environ;

namespace Engine {

namespace {

// Built on first use, so it exists even if called during another file's static initialisation.
UrlOpener::Opener& CurrentOpener() {
    static UrlOpener::Opener opener;
    return opener;
}
const StateReset c_Reset{ResetStage::Modules, [] { CurrentOpener() = nullptr; }};

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A refused link is outside input: keep its control characters out of the log.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool SpawnXdgOpen(const std::string& url) {
    // Without a desktop session xdg-open falls back to terminal browsers, which would take over a
    // headless run's terminal.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no session.
    if (!(x11 && *x11) && !(wayland && *wayland)) {
        Debug::LogWarning("OpenURL: no desktop session to open a link in");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogWarning(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    // Reaped off the frame loop: xdg-open may wait for the browser it starts.
    std::thread([child] {
        // Without the wait the finished child would stay a zombie; a signal can interrupt it,
        // hence the retry on EINTR.
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("market://")})
        if (StartsWithIgnoreCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool UrlOpener::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        Debug::LogWarning("OpenURL refused a link that is not https or market: " + Printable(url));
        return false;
    }
    std::string text(url);
    if (const Opener& opener = CurrentOpener()) {
        // Starts false, so an opener that does not finish counts as not having opened the link.
        bool opened = false;
        CatchAndLog("UrlOpener opener", [&] { opened = opener(text); });
        return opened;
    }
    return SpawnXdgOpen(text);
}

void UrlOpener::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

}  // namespace Engine
