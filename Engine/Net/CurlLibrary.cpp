/*
 * Loads libcurl at run time and hands out a table of its functions, so the library's absence shows
 * up as an error rather than a failure to start. The first call to Get runs Load, which opens the
 * library, fills the table and runs the global initialisation. The outcome is kept in one static
 * State for the life of the process, so later calls give the same answer and a failed load is not
 * tried again.
 */
#include "Engine/Net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "Engine/Core/Log.h"

namespace Engine::CurlLibrary {

namespace {

// The ABI the headers describe (libcurl 7.16 onwards keeps this name). Looked up the way the
// dynamic linker would have looked it up at start.
constexpr const char* kLibrary = "libcurl.so.4";

struct State {
    std::once_flag Once;
    // May be partly filled after a failed load, so it is handed out only when Loaded is true.
    Api Functions;
    bool Loaded = false;
    std::string Error;
};

State& Shared() {
    static State state;
    return state;
}

template <class F>
bool Find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) error = std::string(kLibrary) + " lacks " + name;
    return out != nullptr;
}

bool Load(Api& api, std::string& error) {
    // Never closed: transfers on other threads may still be inside it at exit.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read and may return null, so it is called once and the
        // result kept.
        const char* why = dlerror();
        error = why ? why : std::string("cannot load ") + kLibrary;
        return false;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    // The && chain stops at the first name not found, so the error names that function and the
    // load fails as a whole: callers never have to test single entries for null.
    if (!(Find(library, "curl_global_init", globalInit, error) && Find(library, "curl_easy_init", api.easy_init, error) &&
          Find(library, "curl_easy_setopt", api.easy_setopt, error) &&
          Find(library, "curl_easy_perform", api.easy_perform, error) &&
          Find(library, "curl_easy_getinfo", api.easy_getinfo, error) &&
          Find(library, "curl_easy_cleanup", api.easy_cleanup, error) &&
          Find(library, "curl_easy_strerror", api.easy_strerror, error) &&
          Find(library, "curl_slist_append", api.slist_append, error) &&
          Find(library, "curl_slist_free_all", api.slist_free_all, error) &&
          Find(library, "curl_multi_init", api.multi_init, error) &&
          Find(library, "curl_multi_add_handle", api.multi_add_handle, error) &&
          Find(library, "curl_multi_remove_handle", api.multi_remove_handle, error) &&
          Find(library, "curl_multi_perform", api.multi_perform, error) &&
          Find(library, "curl_multi_info_read", api.multi_info_read, error) &&
          Find(library, "curl_multi_poll", api.multi_poll, error) &&
          Find(library, "curl_multi_wakeup", api.multi_wakeup, error) &&
          Find(library, "curl_multi_cleanup", api.multi_cleanup, error) && Find(library, "curl_url", api.url, error) &&
          Find(library, "curl_url_set", api.url_set, error) && Find(library, "curl_url_get", api.url_get, error) &&
          Find(library, "curl_url_cleanup", api.url_cleanup, error) && Find(library, "curl_free", api.free, error)))
        return false;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(kLibrary) + " failed to initialise";
        return false;
    }
    return true;
}

}  // namespace

const Api* Get(std::string* error) {
    State& state = Shared();
    // Threads that arrive during the first load wait here until it ends. The state is not written
    // after that, which is why the reads below need no lock.
    std::call_once(state.Once, [&state] {
        state.Loaded = Load(state.Functions, state.Error);
        if (!state.Loaded) Debug::LogWarning("Network: unavailable (" + state.Error + ")");
    });
    // The caller's string is written only on failure; on success it keeps what it held.
    if (!state.Loaded && error) *error = "the network library is unavailable: " + state.Error;
    return state.Loaded ? &state.Functions : nullptr;
}

}  // namespace Engine::CurlLibrary
