#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ErrorSeverity : int { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

// The analytics service stand-in. Each event becomes one JSON line appended to
// <data directory>/analytics.jsonl, stamped with local wall-clock time (Engine::WallClock) and a
// sequence number. Safe from any thread: one lock orders the lines and the recent-events list.
// Until a data directory is set, events are only kept in memory.
//
//   {"seq":1,"time":"2024-01-01T09:30:00.000+01:00","type":"error","severity":"Error","message":"..."}
//   {"seq":2,"time":"...","type":"progression","status":"Complete","progression":["World_0","3"],"score":7}
class Analytics {
public:
    static void Initialize();
    static bool IsInitialized();

    // Creates the directory if needed. An empty path stops writing to a file.
    static void SetDataDirectory(const std::filesystem::path& directory);
    static std::filesystem::path GetEventsFile();

    static void AddErrorEvent(ErrorSeverity severity, std::string_view message);
    // progression01 is required (world); 02 and 03 (level, phase) may be empty. An Undefined
    // status or an empty first name is refused with a warning, as the service would.
    static bool AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02 = {}, std::string_view progression03 = {},
                                    std::optional<int> score = std::nullopt);

    // The last events as written (JSON lines without the newline), oldest first; up to 256.
    static std::vector<std::string> GetRecentEvents();

    static const char* ToString(ProgressionStatus status);
    static const char* ToString(ErrorSeverity severity);
    // JSON string literal (quotes included); invalid UTF-8 becomes U+FFFD.
    static std::string JsonQuote(std::string_view text);
};

}  // namespace Sdk
