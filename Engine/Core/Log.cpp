/*
 * Carries log messages from any thread to the MessageReceived handlers, which run on the
 * frame-loop thread. Debug's writers and ReportException build the message and its trace text,
 * then call LogStream::Write, which echoes to stderr and either delivers at once or queues. Flush
 * later hands the queue to the handlers. The queue and its drop count share one lock, which is not
 * held while handlers run.
 */
#include "Engine/Core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <mutex>
#include <typeinfo>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached for a value that no case lists, such as an integer cast to LogType.
    return "Unknown";
}

namespace {

// A frame loop that stalls must not let worker logging grow without bound.
constexpr std::size_t kMaxPending = 4096;

struct Pending {
    LogType type;
    std::string message;
    std::string stackTrace;
};

// The lock guards pending and dropped. The echo has its own lock, so a slow stderr write does not
// hold up threads that only need the queue. delivering has no lock because Write reads it only
// after checking that it is on the main thread.
struct LogState {
    std::mutex lock;
    std::deque<Pending> pending;
    std::size_t dropped = 0;
    std::mutex echoLock;
    std::atomic<bool> echo{true};
    bool delivering = false;  // frame-loop thread only
};

// Never destroyed: pool workers may still log while static destructors run at exit.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// Handlers stay: each owner removes its own (a test's log capture lives across a reset).
const StateReset c_Reset{ResetStage::Core, [] {
    LogStream::DiscardPending();
    State().echo = true;
}};

void Echo(LogState& s, LogType type, const std::string& message, const std::string& stackTrace) {
    if (type == LogType::Log || !s.echo.load(std::memory_order_relaxed)) return;
    std::string line;
    // The 16 covers the longest case: "[Exception] " takes 12 characters, the line break and
    // indent before the trace 3, and the final newline 1.
    line.reserve(message.size() + stackTrace.size() + 16);
    line.append("[").append(ToString(type)).append("] ").append(message);
    if (!stackTrace.empty()) line.append("\n  ").append(stackTrace);
    line.push_back('\n');
    // The whole text goes out in one write under the lock, so messages echoed by different threads
    // do not mix.
    std::lock_guard guard(s.echoLock);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Deliver(LogState& s, const Pending& m) {
    // While this is set, a handler that logs has its message queued by Write instead of
    // re-entering the handlers.
    s.delivering = true;
    LogStream::MessageReceived.Raise(m.message, m.stackTrace, m.type);
    s.delivering = false;
}

std::string_view TrimPath(std::string_view path) {
    // Source paths are absolute at build time; keep them relative to the project root, which is
    // where this file's own path ends in "Engine/Core/Log.cpp".
    static const std::string_view root = [] {
        std::string_view self = std::source_location::current().file_name();
        constexpr std::string_view suffix = "Engine/Core/Log.cpp";
        // If this file was compiled as "/src/Engine/Core/Log.cpp", the root is "/src/". With any
        // other ending the root is empty and TrimPath returns paths unchanged.
        return self.ends_with(suffix) ? self.substr(0, self.size() - suffix.size()) : std::string_view{};
    }();
    if (!root.empty() && path.starts_with(root)) return path.substr(root.size());
    return path;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copied into a string before the buffer is freed. When demangling fails the mangled name is
    // kept, and free accepts the null pointer.
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

// The placeholder for an empty site tells the reader of the trace that none was given.
std::string SiteTrace(std::string_view site) {
    std::string trace = "at ";
    trace.append(site.empty() ? std::string_view("<unknown site>") : site);
    return trace;
}

}  // namespace

void LogStream::Write(LogType type, std::string message, std::string stackTrace) {
    LogState& s = State();
    // Must come before the moves below, which empty the strings. It also means that a warning or
    // error reaches stderr even if the full queue then drops it.
    Echo(s, type, message, stackTrace);
    if (MainThread::IsMainThread() && !s.delivering) {
        Deliver(s, Pending{type, std::move(message), std::move(stackTrace)});
        return;
    }
    std::lock_guard guard(s.lock);
    // When the queue is full the new message is dropped and the older ones stay; Flush reports the
    // count.
    if (s.pending.size() >= kMaxPending) {
        ++s.dropped;
        return;
    }
    s.pending.push_back(Pending{type, std::move(message), std::move(stackTrace)});
}

void LogStream::Flush() {
    LogState& s = State();
    // A handler that calls Flush gets nothing delivered, since that would raise the event inside
    // itself.
    if (s.delivering) return;
    {
        // Checked first: even an empty std::deque allocates, and this runs every frame.
        std::lock_guard guard(s.lock);
        if (s.pending.empty() && s.dropped == 0) return;
    }
    std::deque<Pending> batch;
    std::size_t dropped;
    {
        std::lock_guard guard(s.lock);
        // Taking the whole queue lets the handlers run without the lock. A handler that logs goes
        // through Write, which takes this same non-recursive mutex and would deadlock if it were
        // still held. What is queued meanwhile waits for the next Flush.
        batch.swap(s.pending);
        dropped = s.dropped;
        s.dropped = 0;
    }
    for (const Pending& m : batch) Deliver(s, m);
    if (dropped > 0) {
        // Sent straight to the handlers after the batch, so it needs no room in the queue and is
        // not echoed. If 4100 messages arrive between two flushes, 4096 are delivered and this one
        // reports 4.
        Deliver(s, Pending{LogType::Warning, std::to_string(dropped) + " log messages dropped (queue full)",
                           "at LogStream.Flush"});
    }
}

std::size_t LogStream::PendingCount() {
    LogState& s = State();
    std::lock_guard guard(s.lock);
    return s.pending.size();
}

void LogStream::DiscardPending() {
    LogState& s = State();
    std::lock_guard guard(s.lock);
    s.pending.clear();
    // Cleared with the queue, or the next Flush would still warn about messages dropped earlier.
    s.dropped = 0;
}

void LogStream::SetEchoToStderr(bool echo) { State().echo.store(echo); }
bool LogStream::GetEchoToStderr() { return State().echo.load(); }

std::string Debug::DescribeLocation(const std::source_location& where) {
    std::string_view function = where.function_name();
    // Template signatures read "[with T = int; U = ...]": too long, and ';' breaks report framing.
    if (std::size_t with = function.find(" [with"); with != std::string_view::npos) function = function.substr(0, with);
    std::string out = "at ";
    out.append(function.empty() ? "<unknown>" : function);
    // The result reads like "at void Foo() (Engine/Core/Foo.cpp:12)".
    out.append(" (").append(TrimPath(where.file_name())).append(":").append(std::to_string(where.line())).append(")");
    for (char& c : out)
        if (c == ';') c = ',';
    return out;
}

void Debug::Log(std::string_view message, std::source_location where) {
    LogStream::Write(LogType::Log, std::string(message), DescribeLocation(where));
}
void Debug::LogWarning(std::string_view message, std::source_location where) {
    LogStream::Write(LogType::Warning, std::string(message), DescribeLocation(where));
}
void Debug::LogError(std::string_view message, std::source_location where) {
    LogStream::Write(LogType::Error, std::string(message), DescribeLocation(where));
}
void Debug::LogAssertion(std::string_view message, std::source_location where) {
    LogStream::Write(LogType::Assert, std::string(message), DescribeLocation(where));
}

std::string Debug::DescribeException(std::exception_ptr error) {
    if (!error) return "unknown exception";
    try {
        // An exception_ptr cannot be inspected directly, so the exception is thrown again and
        // sorted by the handlers below.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on the reference gives the thrown type, not the base: a std::runtime_error
        // holding "bad" becomes "std::runtime_error: bad".
        return Demangle(typeid(e).name()).append(": ").append(e.what());
    } catch (...) {
        // The C++ ABI still knows the type of an exception that has no what(): throw 42 is
        // described as "int: (not a std::exception)".
        std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangle(type->name()).append(": (not a std::exception)") : "unknown exception";
    }
}

void Debug::LogException(std::exception_ptr error, std::string_view site) {
    LogStream::Write(LogType::Exception, DescribeException(error), SiteTrace(site));
}

void Debug::LogException(const std::exception& error, std::string_view site) {
    LogStream::Write(LogType::Exception, Demangle(typeid(error).name()).append(": ").append(error.what()),
                     SiteTrace(site));
}

// Being noexcept, it would end the program if an exception got out, so failures while building or
// delivering the report are swallowed.
void ReportException(std::exception_ptr error, std::string_view site) noexcept {
    try {
        Debug::LogException(error, site);
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

}  // namespace Engine
