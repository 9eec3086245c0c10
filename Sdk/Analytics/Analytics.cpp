#include "Sdk/Analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <mutex>
#include <span>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Platform/SafeFile.h"

namespace Sdk {

namespace {

constexpr std::size_t kRecentLimit = 256;
constexpr const char* kEventsFileName = "analytics.jsonl";

struct AnalyticsState {
    std::mutex lock;
    bool initialized = false;
    std::filesystem::path file;
    int fd = -1;            // opened for appending at the first event
    bool needsLineBreak = false;  // the file ends inside a line (an older run's partial write)
    bool reportedFailure = false;
    std::uint64_t sequence = 0;
    std::deque<std::string> recent;
};

// Never destroyed: error reports may arrive from workers during static teardown.
AnalyticsState& State() {
    static AnalyticsState* state = new AnalyticsState;
    return *state;
}

std::string LocalTimestamp() {
    const Engine::LocalDateTime t = Engine::WallClock::Current().LocalNow();
    const int offsetMinutes = t.UtcOffsetSeconds / 60;
    const int absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second, t.Millisecond, offsetMinutes < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return text;
}

// Length of a valid UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;  // overlong, surrogate
    return n;
}

void CloseFile(AnalyticsState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.needsLineBreak = false;
}

// No data directory chosen yet, nothing recent, the sequence from 0.
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    AnalyticsState& s = State();
    std::lock_guard guard(s.lock);
    CloseFile(s);
    s.file.clear();
    s.recent.clear();
    s.sequence = 0;
    s.initialized = false;
    s.reportedFailure = false;
}};

// Opens the file for appending (not through a link, never blocking on a FIFO) and notes whether
// it ends inside a line; empty or the reason.
std::string OpenFile(AnalyticsState& s) {
    // Read access too: the last byte tells whether an older run left a partial line.
    s.fd = ::open(s.file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (s.fd < 0) return Engine::SafeFile::Describe(errno);
    struct stat info {};
    if (::fstat(s.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        CloseFile(s);
        return "not a regular file";
    }
    char last = '\n';
    s.needsLineBreak = info.st_size > 0 && ::pread(s.fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
    return {};
}

// Writes under the lock; the caller logs failures after releasing it (the log may call back in).
// A line goes in whole or not at all: on a full disk the file is cut back to where it was.
bool Append(AnalyticsState& s, std::string line, std::string* failure) {
    s.recent.push_back(line);
    if (s.recent.size() > kRecentLimit) s.recent.pop_front();
    if (s.file.empty()) return true;
    std::string error = s.fd < 0 ? OpenFile(s) : std::string();
    if (error.empty()) {
        // A partial line left by an older run ends here, so it never runs into this one.
        if (s.needsLineBreak) line.insert(line.begin(), '\n');
        line.push_back('\n');
        error = Engine::SafeFile::AppendWhole(
            s.fd, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
        if (error.empty()) {
            s.needsLineBreak = false;
            s.reportedFailure = false;
            return true;
        }
        // Reopened for the next event: the file may have been cut back, or not (then it ends
        // inside a line, which the reopening notices).
        CloseFile(s);
    }
    if (!s.reportedFailure && failure) *failure = "analytics: cannot append to " + s.file.string() + ": " + error;
    s.reportedFailure = true;
    return false;
}

void Record(std::string body) {
    AnalyticsState& s = State();
    std::string failure;
    {
        std::lock_guard guard(s.lock);
        std::string line = "{\"seq\":" + std::to_string(++s.sequence) + ",\"time\":\"" + LocalTimestamp() + "\"," + body + "}";
        Append(s, std::move(line), &failure);
    }
    // A warning, not an error: error events are what the error log itself sends here.
    if (!failure.empty()) Engine::Debug::LogWarning(failure);
}

}  // namespace

void Analytics::Initialize() {
    std::lock_guard guard(State().lock);
    State().initialized = true;
}

bool Analytics::IsInitialized() {
    std::lock_guard guard(State().lock);
    return State().initialized;
}

void Analytics::SetDataDirectory(const std::filesystem::path& directory) {
    AnalyticsState& s = State();
    std::string failure;
    {
        std::lock_guard guard(s.lock);
        CloseFile(s);
        s.reportedFailure = false;
        s.file.clear();
        if (!directory.empty()) {
            std::error_code error;
            std::filesystem::create_directories(directory, error);
            if (error) failure = "analytics: cannot create " + directory.string() + ": " + error.message();
            s.file = directory / kEventsFileName;
        }
    }
    if (!failure.empty()) Engine::Debug::LogWarning(failure);
}

std::filesystem::path Analytics::GetEventsFile() {
    std::lock_guard guard(State().lock);
    return State().file;
}

void Analytics::AddErrorEvent(ErrorSeverity severity, std::string_view message) {
    Record(std::string("\"type\":\"error\",\"severity\":\"") + ToString(severity) + "\",\"message\":" +
           JsonQuote(message));
}

bool Analytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, std::string_view progression03,
                                    std::optional<int> score) {
    if (status == ProgressionStatus::Undefined || progression01.empty()) {
        Engine::Debug::LogWarning("analytics: progression event needs a status and a first progression name");
        return false;
    }
    std::string body = std::string("\"type\":\"progression\",\"status\":\"") + ToString(status) +
                       "\",\"progression\":[" + JsonQuote(progression01);
    // Names are positional: a phase without a level keeps the empty level.
    const std::string_view rest[] = {progression02, progression03};
    const std::size_t used = !progression03.empty() ? 2 : !progression02.empty() ? 1 : 0;
    for (std::size_t i = 0; i < used; ++i) body.append(",").append(JsonQuote(rest[i]));
    body.append("]");
    if (score) body.append(",\"score\":").append(std::to_string(*score));
    Record(std::move(body));
    return true;
}

std::vector<std::string> Analytics::GetRecentEvents() {
    std::lock_guard guard(State().lock);
    return {State().recent.begin(), State().recent.end()};
}

const char* Analytics::ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined: return "Undefined";
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

const char* Analytics::ToString(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Undefined: return "Undefined";
        case ErrorSeverity::Debug: return "Debug";
        case ErrorSeverity::Info: return "Info";
        case ErrorSeverity::Warning: return "Warning";
        case ErrorSeverity::Error: return "Error";
        case ErrorSeverity::Critical: return "Critical";
    }
    return "Undefined";
}

std::string Analytics::JsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out.append(escaped);
                } else if (c >= 0x80) {
                    const std::size_t n = Utf8Length(text, i);
                    if (n == 0) {
                        out.append("\xEF\xBF\xBD");
                        ++i;
                    } else {
                        out.append(text.substr(i, n));
                        i += n;
                    }
                    continue;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
    return out;
}

}  // namespace Sdk
