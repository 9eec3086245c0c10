#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    FuseRelay::ParseResult parsed = FuseRelay::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fuserelay: %s\n%s", parsed.error.c_str(), FuseRelay::Usage());
        return 2;
    }
    const FuseRelay::CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(FuseRelay::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("fuserelay %s\n", FUSERELAY_VERSION);
        return 0;
    }
    return 0;
}
