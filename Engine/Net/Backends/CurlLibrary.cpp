// Net's loader of libcurl (libcurl.so.4, the ABI of 7.16 onwards), opened with dlopen on the first
// network call from any thread and globally initialised once; it stays loaded. Limits: the
// functions in CurlApi.h only; a missing library or symbol makes the whole network unavailable,
// said once in the log. Depends on libcurl at run time only (its headers at build time).
#include "Engine/Net/Backends/CurlApi.h"

#include <mutex>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SystemLibrary.h"

namespace Engine::CurlLibrary {

namespace {

// The ABI the headers describe (libcurl 7.16 onwards keeps this name).
constexpr const char* kLibrary = "libcurl.so.4";

struct State {
    std::once_flag Once;
    Api Functions;
    bool Loaded = false;
    std::string Error;
};

State& Shared() {
    static State state;
    return state;
}

bool Load(Api& api, std::string& error) {
    static SystemLibrary library(kLibrary);
    decltype(&curl_global_init) globalInit = nullptr;
    const bool found =
        library.Find("curl_global_init", globalInit) && library.Find("curl_easy_init", api.easy_init) &&
        library.Find("curl_easy_setopt", api.easy_setopt) && library.Find("curl_easy_perform", api.easy_perform) &&
        library.Find("curl_easy_getinfo", api.easy_getinfo) && library.Find("curl_easy_cleanup", api.easy_cleanup) &&
        library.Find("curl_easy_strerror", api.easy_strerror) && library.Find("curl_slist_append", api.slist_append) &&
        library.Find("curl_slist_free_all", api.slist_free_all) && library.Find("curl_multi_init", api.multi_init) &&
        library.Find("curl_multi_add_handle", api.multi_add_handle) &&
        library.Find("curl_multi_remove_handle", api.multi_remove_handle) &&
        library.Find("curl_multi_perform", api.multi_perform) &&
        library.Find("curl_multi_info_read", api.multi_info_read) && library.Find("curl_multi_poll", api.multi_poll) &&
        library.Find("curl_multi_wakeup", api.multi_wakeup) && library.Find("curl_multi_cleanup", api.multi_cleanup) &&
        library.Find("curl_url", api.url) && library.Find("curl_url_set", api.url_set) &&
        library.Find("curl_url_get", api.url_get) && library.Find("curl_url_cleanup", api.url_cleanup) &&
        library.Find("curl_free", api.free);
    if (!found) {
        error = library.GetError();
        return false;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(kLibrary) + " failed to initialise";
        return false;
    }
    return true;
}

}  // namespace

const Api* Get(std::string* error) {
    State& state = Shared();
    std::call_once(state.Once, [&state] {
        state.Loaded = Load(state.Functions, state.Error);
        if (!state.Loaded) Debug::LogWarning("Network: unavailable (" + state.Error + ")");
    });
    if (!state.Loaded && error) *error = "the network library is unavailable: " + state.Error;
    return state.Loaded ? &state.Functions : nullptr;
}

}  // namespace Engine::CurlLibrary
