/*
 * Finds the assets directory from the environment setting or, failing that, by walking up from the
 * executable, and keeps the answer for the rest of the run.
 */
#include "Engine/Resources/AssetsPath.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "Engine/Platform/AppInfo.h"

namespace Engine::AssetsPath {

namespace fs = std::filesystem;

fs::path GetExecutableDirectory() {
    std::error_code ec;
    // Where /proc/self is missing (old kernels), the process's own entry names the same file.
    for (const std::string& link : {std::string("/proc/self/exe"), "/proc/" + std::to_string(::getpid()) + "/exe"}) {
        const fs::path self = fs::read_symlink(link, ec);
        if (!ec && !self.empty()) return self.parent_path();
    }
    return fs::current_path(ec);
}

namespace {

fs::path Find() {
    std::error_code ec;
    if (const std::string env = AppInfo::GetEnvironment("ASSETS_DIR"); !env.empty()) {
        if (fs::is_directory(env, ec)) return fs::weakly_canonical(env, ec);
    }
    fs::path dir = GetExecutableDirectory();
    // From /a/b/c/d this tries the assets folder in /a/b/c/d, /a/b/c, /a/b and /a, in that order.
    for (int level = 0; level < 4 && !dir.empty(); ++level) {
        const fs::path candidate = dir / "assets";
        if (fs::exists(candidate / ".fuserelay-assets", ec)) return fs::weakly_canonical(candidate, ec);
        // The root is its own parent, so the walk would otherwise test it again.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

}  // namespace

const fs::path& GetAssetsDirectory() {
    // An empty result is kept too: the search is not repeated.
    static const fs::path dir = Find();
    return dir;
}

}  // namespace Engine::AssetsPath
