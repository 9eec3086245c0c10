/*
 * Resolves the decoding module's functions through dlopen and dlsym and caches the outcome,
 * success or failure, in one mutex-guarded state. Get does the search on its first call and
 * afterwards only copies the cached answer out; SetPathForTests clears that answer, so the next
 * Get searches again. The search walks the candidate paths in order and settles on the first that
 * is a regular file.
 */
#include "Engine/Video/VideoModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "Engine/Core/StateReset.h"

namespace Engine::VideoModule {

namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex Mutex;
    std::optional<bool> Loaded;  // unset until looked for
    Api Functions;
    std::string Error;
    std::string TestPath;
};

State& Shared() {
    static State state;
    return state;
}

// For an executable /opt/app/bin/game this gives the module in /opt/app/bin, then in /opt/app,
// then the built path. If the link cannot be read, only the built path is left.
std::vector<fs::path> Candidates() {
    std::vector<fs::path> places;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        places.push_back(exe.parent_path() / FUSERELAY_VIDEO_MODULE_NAME);
        places.push_back(exe.parent_path().parent_path() / FUSERELAY_VIDEO_MODULE_NAME);
    }
    places.emplace_back(FUSERELAY_VIDEO_MODULE_BUILT);
    return places;
}

template <class F>
bool Find(void* library, const char* name, F& out, const fs::path& file, std::string& error) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        error = "video module " + file.string() + " lacks " + name;
        return false;
    }
    out = reinterpret_cast<F>(symbol);
    return true;
}

// Only a missing file moves the search on. One that exists but fails to load, lacks a function or
// has another version ends it with an error, rather than falling back to a later place.
bool Load(const std::vector<fs::path>& places, Api& api, std::string& error) {
    std::string looked;
    for (const fs::path& file : places) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            looked += (looked.empty() ? "" : ", ") + file.string();
            continue;
        }
        // Never closed: decoders on other threads may still be inside it.
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            error = "cannot load the video module: " + std::string(why ? why : file.string());
            return false;
        }
        int (*version)() = nullptr;
        if (!Find(library, "fr_video_abi_version", version, file, error)) return false;
        // Checked before the other functions are looked up, since their signatures hold only for
        // this version.
        if (version() != FR_VIDEO_ABI_VERSION) {
            error = "video module " + file.string() + " is of interface version " + std::to_string(version()) +
                    ", not " + std::to_string(FR_VIDEO_ABI_VERSION);
            return false;
        }
        return Find(library, "fr_video_open", api.Open, file, error) &&
               Find(library, "fr_video_next", api.Next, file, error) &&
               Find(library, "fr_video_rewind", api.Rewind, file, error) &&
               Find(library, "fr_video_close", api.Close, file, error);
    }
    error = "no video module at " + looked;
    return false;
}

}  // namespace

bool Get(Api& api, std::string& error) {
    State& state = Shared();
    // Held through the load, so threads calling at the same time wait and share one result.
    std::lock_guard lock(state.Mutex);
    if (!state.Loaded) {
        Api functions;
        const std::vector<fs::path> places =
            state.TestPath.empty() ? Candidates() : std::vector<fs::path>{state.TestPath};
        // Filled through a local copy, so a partly resolved set never reaches state.Functions.
        state.Loaded = Load(places, functions, state.Error);
        if (*state.Loaded)
            state.Functions = functions;
        else
            state.Error = "video decoding is unavailable: " + state.Error;
    }
    if (!*state.Loaded) {
        error = state.Error;
        return false;
    }
    api = state.Functions;
    return true;
}

namespace {
// Looked for again where a program looks; a module loaded stays loaded.
const StateReset c_Reset{ResetStage::Modules, [] { SetPathForTests({}); }};
}  // namespace

void SetPathForTests(std::string path) {
    State& state = Shared();
    std::lock_guard lock(state.Mutex);
    state.TestPath = std::move(path);
    state.Loaded.reset();
    state.Error.clear();
}

}  // namespace Engine::VideoModule
