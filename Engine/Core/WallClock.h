#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Engine {

// Local calendar time broken down, as records and analytics store it.
struct LocalDateTime {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    int DayOfWeek = 4;  // 0 = Sunday
    int UtcOffsetSeconds = 0;
};

// The one way to read real time. Game and engine code never call a system clock directly: they
// ask WallClock::Current(), which tests replace with a ManualWallClock. Thread-safe to read; the
// current clock is swapped only while no other thread uses it (test set-up).
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    virtual TimePoint UtcNow() const = 0;
    // Offset of local time from UTC at that instant (daylight saving included).
    virtual int UtcOffsetSeconds(TimePoint at) const = 0;
    // Seconds on a clock that never goes back; for measuring intervals.
    virtual double MonotonicSeconds() const = 0;

    LocalDateTime LocalNow() const;
    static LocalDateTime ToLocal(TimePoint utc, int utcOffsetSeconds);

    static WallClock& Current();
    // nullptr restores the system clock. The clock must outlive its use.
    static void SetCurrent(WallClock* clock);
};

class SystemWallClock final : public WallClock {
public:
    TimePoint UtcNow() const override;
    int UtcOffsetSeconds(TimePoint at) const override;
    double MonotonicSeconds() const override;
};

// A clock that moves only when told to. Starts at 2024-01-01 00:00:00 UTC, offset 0.
class ManualWallClock final : public WallClock {
public:
    ManualWallClock();
    TimePoint UtcNow() const override;
    int UtcOffsetSeconds(TimePoint at) const override;
    double MonotonicSeconds() const override;

    void SetUtcNow(TimePoint now);
    void SetUtcOffsetSeconds(int seconds);
    // Moves both the calendar and the monotonic clock.
    void Advance(std::chrono::nanoseconds by);

private:
    std::atomic<std::int64_t> m_UtcNanos;
    std::atomic<std::int64_t> m_MonotonicNanos{0};
    std::atomic<int> m_OffsetSeconds{0};
};

}  // namespace Engine
