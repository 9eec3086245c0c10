#include "BaseLib/Framework/App/UnhandledError.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Vunel::BaseLib::Framework {

namespace {

std::mutex& HandlersLock() {
    static std::mutex lock;
    return lock;
}

std::vector<UnhandledError::Handler>& Handlers() {
    static std::vector<UnhandledError::Handler> handlers;
    return handlers;
}

std::terminate_handler s_Previous = nullptr;
std::once_flag s_Installed;

[[noreturn]] void OnTerminate() {
    UnhandledError::Raise(std::current_exception());
    if (s_Previous) s_Previous();
    std::abort();
}

}  // namespace

void UnhandledError::Add(Handler handler) {
    if (!handler) return;
    std::call_once(s_Installed, [] { s_Previous = std::set_terminate(&OnTerminate); });
    std::lock_guard guard(HandlersLock());
    if (std::find(Handlers().begin(), Handlers().end(), handler) == Handlers().end()) Handlers().push_back(handler);
}

void UnhandledError::Remove(Handler handler) {
    std::lock_guard guard(HandlersLock());
    std::erase(Handlers(), handler);
}

void UnhandledError::Raise(std::exception_ptr error) noexcept {
    std::vector<Handler> snapshot;
    try {
        std::lock_guard guard(HandlersLock());
        snapshot = Handlers();
    } catch (...) {
        return;  // out of memory on the way out: nothing can be recorded
    }
    for (Handler handler : snapshot) {
        try {
            handler(error);
        } catch (...) {
            // A failing handler must not stop the others on the way out.
        }
    }
}

}  // namespace Vunel::BaseLib::Framework
