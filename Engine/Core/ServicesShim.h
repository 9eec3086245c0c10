/*
 * Supplies a frame clock, a log event and an exception guard, plus scheduler and main-thread hooks
 * that do nothing. Debug and CatchAndLog both report through LogStream::MessageReceived, whose
 * handlers run synchronously inside the call. With no handler added, a message is dropped.
 */
#pragma once

// Temporary stand-in for Time, Log and Guard until those land; removed at that merge.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Time {
public:
    static void BeginFrame(float unscaledDelta);
    static void Reset();
    static float GetDeltaTime();
    static float GetUnscaledDeltaTime();
    static float GetTime();
    static double GetTimeAsDouble();
    static float GetTimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t GetFrameCount();
};

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogStream {
    using Handler = std::function<void(const std::string&, const std::string&, LogType)>;
    struct Ev {
        std::vector<Handler> handlers;
        // The token is the 1-based slot, so the first handler gets 1 and 0 never names one.
        int Add(Handler h) { handlers.push_back(std::move(h)); return static_cast<int>(handlers.size()); }
        void Clear() { handlers.clear(); }
        // Empties the slot instead of erasing it, since erasing would shift later handlers away
        // from their tokens. Raise skips empty slots.
        void Remove(int token) { if (token > 0 && token <= static_cast<int>(handlers.size())) handlers[static_cast<std::size_t>(token - 1)] = nullptr; }
        void Raise(const std::string& m, const std::string& s, LogType t) { for (auto& h : handlers) if (h) h(m, s, t); }
    };
    static Ev MessageReceived;
};

class Debug {
public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogException(const std::exception& e, std::string_view site);
};

// Returns true only when f finishes. An exception from f is logged with site and not rethrown, so
// the caller carries on with false.
template <class F>
bool CatchAndLog(std::string_view site, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e, site);
    } catch (...) {
        LogStream::MessageReceived.Raise("unknown exception", "at " + std::string(site), LogType::Exception);
    }
    return false;
}

class Object;
struct TaskScheduler {
    static void OnOwnerDisabled(Object*) {}
    static void OnOwnerDestroyed(Object*) {}
    static void ResumeNextFrame() {}
    static void ResumeDelays() {}
    static void ResumeEndOfFrame() {}
};
struct MainThread {
    static void Drain() {}
};

}  // namespace Engine
