#pragma once

#include <exception>

namespace Vunel::BaseLib::Framework {

// The process's unhandled-error event: an error that escaped every catching boundary (the
// engine catches at its own: hooks, tasks, events, pool jobs) and is about to end the process
// through std::terminate, on whatever thread it escaped. Handlers get the error, or nothing when
// terminate was reached without one; they must be safe on any thread. The process still ends
// after them: this only lets the error be recorded.
class UnhandledError {
public:
    using Handler = void (*)(std::exception_ptr error);

    // Installs the terminate handler on first use. Adding the same handler twice keeps one.
    static void Add(Handler handler);
    static void Remove(Handler handler);

    // Runs the handlers as the terminate path does (tests, and that path itself).
    static void Raise(std::exception_ptr error) noexcept;
};

}  // namespace Vunel::BaseLib::Framework
