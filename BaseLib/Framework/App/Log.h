#pragma once

#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/LogType.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// The program's one error channel. Every subsystem writes its caught exceptions and error texts
// here; the log keeps each distinct text once, in order of first arrival, and sends them to the
// analytics service as error events (severity Error) once three are pending, or when Flush is
// called (the app is paused). Nothing goes to a file or to the player. Any thread.
//
//   try { ... } catch (const std::exception& e) { Log::Write(e); }
//
// The common library's own error reports (Common::LogWriter) arrive here too, and, once
// AddMessageReceivedListener has run (start-up, through TrackTool::On), the engine log stream's
// errors, assertions and exceptions, each framed into a report with the app version and the
// device description (FormatLog), as TrackController's switches allow.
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

    // Hooks (unhooks) the engine-message handler on Engine::LogStream::MessageReceived. Hooking
    // twice keeps one handler. Frame-loop thread.
    static void AddMessageReceivedListener();
    static void RemoveMessageReceivedListener();

    // The error report of ';'-separated type names, messages and stack traces, one entry per
    // index (an entry with an empty part is left out):
    //   50 '_', "Version:<app version>", the device block, then per entry its type name, message
    //   and stack trace on lines of their own, an empty line, 47 '_' + "End", and an empty line.
    // Empty when an argument is empty or the three lists differ in length, so a message or stack
    // trace holding ';' gives no report. A failure part way gives the sections completed so far.
    static std::string FormatLog(std::string_view types, std::string_view messages, std::string_view stacks);

    // Texts whose engine messages are never recorded (found in the message or the stack trace).
    static const std::vector<std::string>& GetKnownErrors();

private:
    // Unhooked from the engine log, nothing pending or gathered, the analytics sender, and the
    // common writer connected here again (a test may have replaced it). Registered as s_Reset.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    // The engine-message handler. Frame-loop thread, as are the three fields it gathers.
    static void HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType logType);
    static bool IsKnownError(const std::string& logString, const std::string& stackTrace);

    // Gathered for the next report, each ';'-separated; empty between reports.
    static inline std::optional<std::string> s_LogType;
    static inline std::optional<std::string> s_LogString;
    static inline std::optional<std::string> s_StackTrace;

    // Sends outside the lock: the sender may log, and a flush started on a worker must not hold
    // up writers on other threads while it talks to the service.
    static void Send(const std::vector<std::string>& batch);
    static void Add(std::string_view text);

    static constinit inline std::mutex s_LogLock{};
    static constinit inline std::vector<std::string> s_Errors{};
};

}  // namespace Vunel::BaseLib::Framework
