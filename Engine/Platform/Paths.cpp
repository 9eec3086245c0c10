#include "Engine/Platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/AppInfo.h"

namespace Engine {

namespace {

struct State {
    std::mutex lock;
    std::string persistent;
    std::string cache;
    std::string assets;
    std::string warnedAbout;
    std::string refusedFallback;
};

State& GetState() {
    static State state;
    return state;
}
// No overrides: the environment decides again.
const StateReset c_Reset{ResetStage::Modules, [] {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.persistent.clear();
    s.cache.clear();
    s.assets.clear();
    s.warnedAbout.clear();
    s.refusedFallback.clear();
}};

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// XDG base directories must be absolute; a relative value is to be ignored.
std::string XdgBase(const char* variable) {
    std::string value = Env(variable);
    return !value.empty() && value.front() == '/' ? Trimmed(value) : "";
}

// No home at all (a bare service account): a folder of this user's own under the shared
// temporary folder, used only while it is a real directory that this user owns and nobody else
// may enter; anyone could have made it first, and planted links in it. Empty (and why in
// `problem`) when it is not.
std::string PrivateFallbackHome(std::string& problem) {
    std::string base = XdgBase("TMPDIR");
    if (base.empty()) base = "/tmp";
    std::string name = AppInfo::GetProduct().Name();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string dir = (base == "/" ? "" : base) + "/" + name + "-" + std::to_string(getuid());
    ::mkdir(dir.c_str(), 0700);
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) problem = "cannot create " + dir;
    else if (!S_ISDIR(info.st_mode)) problem = dir + " is not a directory";
    else if (info.st_uid != getuid()) problem = dir + " belongs to another user";
    else if ((info.st_mode & 077) != 0) problem = dir + " is open to other users";
    if (problem.empty()) return dir;
    problem = "No home directory, and " + problem + ": no data directory is used (pass --data-dir)";
    return {};
}

std::string HomeDirectory(std::string& problem) {
    std::string home = Env("HOME");
    if (!home.empty()) return Trimmed(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return Trimmed(found->pw_dir);
    return PrivateFallbackHome(problem);
}

// Explicit choice (setter or environment), or empty.
std::string ExplicitDataPath(const State& s) {
    if (!s.persistent.empty()) return s.persistent;
    return Trimmed(AppInfo::GetEnvironment("DATA_DIR"));
}

// Whether to warn about this path now (once per distinct path).
bool ShouldWarnDotted(State& s, const std::string& path) {
    if (path == s.warnedAbout) return false;
    if (std::filesystem::path(path).filename().string().find('.') == std::string::npos) return false;
    s.warnedAbout = path;
    return true;
}

}  // namespace

std::string Paths::GetPersistentDataPath() {
    State& s = GetState();
    const std::string folder = AppInfo::GetProduct().DataFolder;
    std::string path;
    std::string problem;
    bool warn = false;
    {
        std::lock_guard guard(s.lock);
        path = ExplicitDataPath(s);
        if (path.empty() && !folder.empty()) {
            std::string base = XdgBase("XDG_DATA_HOME");
            if (base.empty()) {
                const std::string home = HomeDirectory(problem);
                if (!home.empty()) base = home + "/.local/share";
            }
            if (!base.empty()) path = base + "/" + folder;
        }
        warn = !path.empty() && ShouldWarnDotted(s, path);
        if (!problem.empty() && problem == s.refusedFallback) problem.clear();
        else if (!problem.empty()) s.refusedFallback = problem;
    }
    // Logged outside the lock: a log handler may ask for paths in turn.
    if (warn)
        Debug::LogWarning("Persistent data directory has a dot in its name; paths under it may be taken for files: " +
                          path);
    if (!problem.empty()) Debug::LogError(problem);
    return path;
}

std::string Paths::GetTemporaryCachePath() {
    State& s = GetState();
    const std::string folder = AppInfo::GetProduct().DataFolder;
    std::lock_guard guard(s.lock);
    if (!s.cache.empty()) return s.cache;
    std::string data = ExplicitDataPath(s);
    if (!data.empty()) return data + "/Cache";
    if (folder.empty()) return {};
    std::string base = XdgBase("XDG_CACHE_HOME");
    if (base.empty()) {
        std::string problem;  // said once by GetPersistentDataPath
        const std::string home = HomeDirectory(problem);
        if (home.empty()) return {};
        base = home + "/.cache";
    }
    return base + "/" + folder;
}

std::string Paths::GetApplicationDataPath() {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    if (!s.assets.empty()) return s.assets;
    std::string fromEnv = Trimmed(AppInfo::GetEnvironment("ASSETS_DIR"));
    if (!fromEnv.empty()) return fromEnv;
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    return (exe.parent_path() / "assets").string();
}

void Paths::SetPersistentDataPath(std::string path) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.persistent = path.empty() ? path : Trimmed(std::move(path));
}

void Paths::SetTemporaryCachePath(std::string path) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.cache = path.empty() ? path : Trimmed(std::move(path));
}

void Paths::SetApplicationDataPath(std::string path) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.assets = path.empty() ? path : Trimmed(std::move(path));
}

}  // namespace Engine
