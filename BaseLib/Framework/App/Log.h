#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Vunel::BaseLib::Framework {

// The program's one error channel. Every subsystem writes its caught exceptions and error texts
// here; the log keeps each distinct text once, in order of first arrival, and sends them to the
// analytics service as error events (severity Error) once three are pending, or when Flush is
// called (the app is paused). Nothing goes to a file or to the player. Any thread.
//
//   try { ... } catch (const std::exception& e) { Log::Write(e); }
//
// The common library's own error reports (Common::LogWriter) arrive here too.
class Log {
public:
    // The text of an exception: "<type>: <what()>", then a line break and stackTrace when the
    // caller has one (the engine's site text, a captured call stack).
    static void Write(const std::exception& exception, std::string_view stackTrace = {});
    // Anything thrown, std::exception or not; a null pointer changes nothing.
    static void Write(std::exception_ptr exception, std::string_view stackTrace = {});
    // A null text changes nothing.
    static void Write(const char* text);
    static void Write(std::string_view text);

    // Sends every pending text now, on the calling thread. An error thrown by the analytics call
    // ends the flush and reaches the caller; the rest of that batch is dropped.
    static void Flush();

    // Routes Common::LogWriter here. Done once when the program starts; again after something
    // replaced the common sink.
    static void ConnectCommonWriter();

    // Where flushed texts go: the analytics service unless replaced (tests count them here). The
    // sender may be called from any thread, never while the lock is held. nullptr restores it.
    using Sender = void (*)(const std::string& text);
    static void SetSender(Sender sender);

    // The texts waiting for the next flush (tests).
    static std::vector<std::string> GetPending();
    // Forgets pending texts without sending them (tests).
    static void DiscardPending();

    // The text Write(exception) records.
    static std::string Describe(std::exception_ptr exception, std::string_view stackTrace);

private:
    // Sends outside the lock: the sender may log, and a flush started on a worker must not hold
    // up writers on other threads while it talks to the service.
    static void Send(const std::vector<std::string>& batch);
    static void Add(std::string_view text);

    static constinit inline std::mutex s_LogLock{};
    static constinit inline std::vector<std::string> s_Errors{};
};

}  // namespace Vunel::BaseLib::Framework
