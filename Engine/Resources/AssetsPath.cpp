#include "Engine/Resources/AssetsPath.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace Engine::AssetsPath {

namespace fs = std::filesystem;

fs::path GetExecutableDirectory() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        return dir;
    }
    return fs::current_path(ec);
}

namespace {

fs::path Find() {
    std::error_code ec;
    if (const char* env = std::getenv("FUSERELAY_ASSETS_DIR"); env && *env) {
        if (fs::is_directory(env, ec)) return fs::weakly_canonical(env, ec);
    }
    fs::path dir = GetExecutableDirectory();
    for (int level = 0; level < 4 && !dir.empty(); ++level) {
        const fs::path candidate = dir / "assets";
        if (fs::exists(candidate / ".fuserelay-assets", ec)) return fs::weakly_canonical(candidate, ec);
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

}  // namespace

const fs::path& GetAssetsDirectory() {
    static const fs::path dir = Find();
    return dir;
}

}  // namespace Engine::AssetsPath
