// layercheck ROOT: checks the #include lines under ROOT against the layering rule (LayerCheck.h) and
// prints one line per breach, "file:line: what"; exit status 1 when there is one. CTest runs it
// over the source tree (layers.IncludesFollowTheLayers).
#include <cstdio>
#include <filesystem>

#include "LayerCheck.h"

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: layercheck ROOT\n");
        return 2;
    }
    const std::vector<LayerCheck::Violation> violations = LayerCheck::CheckTree(argv[1]);
    for (const LayerCheck::Violation& v : violations)
        std::printf("%s:%d: %s\n", v.File.c_str(), v.Line, v.Message.c_str());
    if (!violations.empty()) std::printf("%zu include(s) break the layering rule\n", violations.size());
    return violations.empty() ? 0 : 1;
}
