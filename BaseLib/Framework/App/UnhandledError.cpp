#include "BaseLib/Framework/App/UnhandledError.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "Engine/Core/StateReset.h"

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
bool s_Installed = false;  // under HandlersLock

[[noreturn]] void OnTerminate() {
    UnhandledError::Raise(std::current_exception());
    if (s_Previous) s_Previous();
    std::abort();
}

// No handlers, and the terminate handler from before the first Add back in place.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] {
    std::lock_guard guard(HandlersLock());
    Handlers().clear();
    if (s_Installed) std::set_terminate(s_Previous);
    s_Installed = false;
}};

}  // namespace

void UnhandledError::Add(Handler handler) {
    if (!handler) return;
    std::lock_guard guard(HandlersLock());
    if (!s_Installed) {
        s_Previous = std::set_terminate(&OnTerminate);
        s_Installed = true;
    }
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
