#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace FuseRelay {

// What fuserelay was asked to do. Defaults are a windowed run until the player quits.
struct CommandLine {
    bool headless = false;
    int frames = 0;            // 0: run until quit (said so in --help)
    float fixedDelta = 0.0f;   // 0: wall-clock time in a window, 1/60 s headless
    int width = 540;
    int height = 960;
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    std::string stateLog;
    std::string screenshot;  // FILE or FILE@FRAME
    std::string inputScript;
    bool autoplay = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace FuseRelay
