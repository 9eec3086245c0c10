#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace Engine {

// Sends a caught exception to the log stream as type Exception. The message is
// "<exception type>: <what()>"; the stack-trace text is never empty and names the site. Any thread.
void ReportException(std::exception_ptr error, std::string_view site) noexcept;

// Runs f and reports anything it throws (std::exception or not). Every engine callback boundary
// (hooks, invocations, event handlers, task steps, posted actions, pool jobs) goes through this.
// Returns false when f threw.
template <class F>
bool CatchAndLog(std::string_view site, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportException(std::current_exception(), site);
        return false;
    }
}

}  // namespace Engine
