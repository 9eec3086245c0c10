#pragma once

#include <cstddef>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Core/LogType.h"

namespace Engine {

// The engine log stream. Every message goes out as MessageReceived(message, stackTrace, type).
//
// Delivery: a message written on the frame-loop thread is delivered at once, synchronously;
// one written on any other thread is queued and delivered by Flush, which MainThread::Drain runs
// at the start of frame step 2. Messages written while MessageReceived is being raised (by a
// handler, or on another thread) are queued too, so a handler that logs never recurses.
// Warnings and worse are also echoed to stderr at the moment they are written (any thread), so a
// crash report survives even when no frame follows.
class LogStream {
public:
    using MessageEvent = Event<const std::string&, const std::string&, LogType>;
    static constinit inline MessageEvent MessageReceived{"LogStream.MessageReceived"};

    // Any thread. The stack-trace text should never be empty for errors (handlers drop those).
    static void Write(LogType type, std::string message, std::string stackTrace);
    // Frame-loop thread: delivers what other threads queued, in the order it was written.
    static void Flush();
    static std::size_t PendingCount();
    // Drops queued messages (tests).
    static void DiscardPending();

    static void SetEchoToStderr(bool echo);
    static bool GetEchoToStderr();
};

// Convenience writers. The stack-trace text of a plain message is "at <function> (<file>:<line>)"
// of the caller; for an exception it is "at <site>".
class Debug {
public:
    static void Log(std::string_view message, std::source_location where = std::source_location::current());
    static void LogWarning(std::string_view message,
                           std::source_location where = std::source_location::current());
    static void LogError(std::string_view message, std::source_location where = std::source_location::current());
    static void LogAssertion(std::string_view message,
                             std::source_location where = std::source_location::current());
    static void LogException(const std::exception& error, std::string_view site);
    static void LogException(std::exception_ptr error, std::string_view site);

    // "<demangled type name>: <what()>", the message text of a reported exception.
    static std::string DescribeException(std::exception_ptr error);
    static std::string DescribeLocation(const std::source_location& where);
};

}  // namespace Engine
