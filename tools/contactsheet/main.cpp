// contactsheet OUT.png [--tile N] [--columns N] [--no-labels] [ATLAS...]: renders the built atlases
// (every one under the assets directory's art folder, or the named ones: "GiftBoxAtlas" or
// "art/GiftBoxAtlas") into one review image, loaded through the engine as the game loads them.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Engine/Platform/AppInfo.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/Resources.h"
#include "Product.h"

namespace {

// Returns the exit status for a wrong command line, 2, so callers can write return Usage().
// Failures while working exit with 1.
int Usage() {
    std::fprintf(stderr, "usage: contactsheet OUT.png [--tile N] [--columns N] [--no-labels] [ATLAS...]\n");
    return 2;
}

// Accepts text only if all of it is a number from low to high: "12x" and "" are refused. A number
// too large for long comes back from strtol as its limit and fails the range check. On failure out
// keeps its value.
bool ParseCount(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's art, found as the game finds it (FUSERELAY_ASSETS_DIR included).
    Engine::AppInfo::SetProduct(FuseRelay::Product());
    if (argc < 2) return Usage();
    // The first argument is taken as the output path; options and atlas names are read from the
    // second on.
    const std::string out = argv[1];
    ContactSheet::Options options;
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that ends the command line without its value fails this test and falls through
        // to the "--" branch, which prints the usage.
        if (arg == "--tile" && i + 1 < argc) {
            if (!ParseCount(argv[++i], 16, 1024, options.tile)) return Usage();
        } else if (arg == "--columns" && i + 1 < argc) {
            if (!ParseCount(argv[++i], 1, 64, options.columns)) return Usage();
        } else if (arg == "--no-labels") {
            options.labels = false;
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            paths.push_back(arg.starts_with("art/") ? arg : "art/" + arg);
        }
    }

    const auto& root = Engine::Resources::GetRoot();
    if (root.empty()) {
        std::fprintf(stderr, "contactsheet: no assets directory (build the assets, or set FUSERELAY_ASSETS_DIR)\n");
        return 1;
    }
    // Atlases named on the command line keep their order there, repeats included; the search runs
    // only when none was named.
    if (paths.empty()) paths = ContactSheet::FindAtlasPaths(root);
    if (paths.empty()) {
        std::fprintf(stderr, "contactsheet: no atlases under %s/art\n", root.string().c_str());
        return 1;
    }

    std::vector<std::shared_ptr<Engine::SpriteAtlas>> atlases;
    int sprites = 0;
    for (const auto& path : paths) {
        auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>(path);
        // One atlas that fails to load ends the run before anything is written, so a sheet never
        // lacks an atlas that was asked for.
        if (!atlas) {
            std::fprintf(stderr, "contactsheet: cannot load atlas %s\n", path.c_str());
            return 1;
        }
        // Has to come before the move, which leaves atlas empty.
        sprites += atlas->GetSpriteCount();
        atlases.push_back(std::move(atlas));
    }
    const auto sheet = ContactSheet::Compose(atlases, options);
    // The sheet is composed in memory first; SavePng is the only step here that writes the output.
    if (!sheet || !sheet->SavePng(out)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("contactsheet: %zu atlases, %d sprites -> %s (%d x %d)\n", atlases.size(), sprites, out.c_str(),
                sheet->GetWidth(), sheet->GetHeight());
    return 0;
}
