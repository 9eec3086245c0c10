/*
 * Turns the arguments into a ParseResult, reading them once from left to right. Each numeric value
 * goes through a helper that accepts the whole text or refuses it, and the first error ends the
 * parse. Options read before that error stay set, so a caller has to look at error before it uses
 * options. Nothing is printed here; main prints the error together with Usage().
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace FuseRelay {

namespace {

// from_chars skips no spaces and takes no plus sign, and a number too large for T comes back as an
// error. It stops at the first character it can't use: "12x" leaves end at the x, short of last,
// and is refused, though out already holds 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

// Empty text has to go first: strtof would leave end at the start, which is also the end of an
// empty text, and it would pass as 0.
bool ParseFloat(const std::string& text, float& out) {
    // from_chars for float is not in every standard library we build with; strtof is enough here.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // isfinite turns away "inf", "nan" and values that overflow, all of which strtof consumes to
    // the end.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" for the height
// and fails. Each side must be 1 to 8192.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 8192 && h <= 8192;
}

}  // namespace

const char* Usage() {
    return "usage: fuserelay [options]\n"
           "  --headless            run without a window (software rendering)\n"
           "  --frames N            stop after N frames (0, the default: run until quit)\n"
           "  --dt SECONDS          fixed time step (default: wall clock; 1/60 headless)\n"
           "  --size WxH            window or surface size (default 540x960)\n"
           "  --data-dir DIR        where records and logs are kept\n"
           "  --seed N              seed the random generator\n"
           "  --state-log FILE      write one JSON line per game-state change\n"
           "  --screenshot FILE[@N] write a PNG of frame N (default: the last frame)\n"
           "  --input FILE          play scripted pointer events: SECONDS down|up|move X Y [POINTER] a line\n"
           "  --autoplay            play by itself: relay whenever possible, start level after level\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // whatever it looks like: "--data-dir --headless" names a directory "--headless".
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames < 0) r.error = "--frames: not a frame count: " + v;
        } else if (a == "--dt") {
            if (!value(v)) return r;
            if (!ParseFloat(v, o.fixedDelta) || o.fixedDelta <= 0.0f || o.fixedDelta > 1.0f)
                r.error = "--dt: not a step in (0, 1] seconds: " + v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height)) r.error = "--size: expected WxH, got " + v;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) r.error = "--data-dir: empty path";
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // Parsed into a local so that options.seed stays empty unless the number is good; a
            // seed of 0 still counts as given.
            std::uint32_t seed = 0;
            if (ParseNumber(v, seed)) o.seed = seed;
            else r.error = "--seed: not an unsigned number: " + v;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
            if (o.screenshot.empty()) r.error = "--screenshot: empty path";
        } else if (a == "--input") {
            if (!value(o.inputScript)) return r;
            if (o.inputScript.empty()) r.error = "--input: empty path";
        } else if (a == "--state-log") {
            if (!value(o.stateLog)) return r;
            if (o.stateLog.empty()) r.error = "--state-log: empty path";
        } else {
            r.error = "unknown option: " + a;
        }
        // With "--frames x --help" the parse stops here at x, and help is never set.
        if (!r.error.empty()) return r;
    }
    return r;
}

}  // namespace FuseRelay
