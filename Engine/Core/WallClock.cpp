/*
 * Splits an instant into calendar fields and lets one swappable clock answer requests for real
 * time. LocalNow asks the clock it runs on for the instant, then for the offset at that same
 * instant, and ToLocal does the arithmetic without reading a clock. The current clock is one
 * atomic pointer in which null stands for the system clock, so the Core-stage reset only stores
 * null.
 */
#include "Engine/Core/WallClock.h"

#include <ctime>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

SystemWallClock s_SystemClock;
std::atomic<WallClock*> s_Current{nullptr};
const StateReset c_Reset{ResetStage::Core, [] { WallClock::SetCurrent(nullptr); }};

}  // namespace

LocalDateTime WallClock::LocalNow() const {
    TimePoint now = UtcNow();
    return ToLocal(now, UtcOffsetSeconds(now));
}

LocalDateTime WallClock::ToLocal(TimePoint utc, int utcOffsetSeconds) {
    using namespace std::chrono;
    auto local = time_point_cast<milliseconds>(utc) + seconds(utcOffsetSeconds);
    // Must be floor, not a cast: before 1970 a cast rounds towards zero, giving the wrong day and
    // a negative time of day. With floor, one second before the epoch is 1969-12-31 23:59:59.
    sys_days day = floor<days>(local);
    year_month_day ymd{day};
    auto inDay = local - day;
    LocalDateTime out;
    out.Year = static_cast<int>(ymd.year());
    out.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.Hour = static_cast<int>(duration_cast<hours>(inDay).count());
    // Each count is the total since midnight, so the remainder drops what larger units hold:
    // 3,725,004 ms gives hour 1, minute 62 % 60 = 2, second 5, millisecond 4.
    out.Minute = static_cast<int>(duration_cast<minutes>(inDay).count() % 60);
    out.Second = static_cast<int>(duration_cast<seconds>(inDay).count() % 60);
    out.Millisecond = static_cast<int>(duration_cast<milliseconds>(inDay).count() % 1000);
    out.DayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    out.UtcOffsetSeconds = utcOffsetSeconds;
    return out;
}

WallClock& WallClock::Current() {
    // Acquire pairs with the release in SetCurrent: a thread that sees the new pointer also sees
    // the clock's finished construction.
    WallClock* c = s_Current.load(std::memory_order_acquire);
    return c ? *c : s_SystemClock;
}

void WallClock::SetCurrent(WallClock* clock) { s_Current.store(clock, std::memory_order_release); }

WallClock::TimePoint SystemWallClock::UtcNow() const { return std::chrono::system_clock::now(); }

int SystemWallClock::UtcOffsetSeconds(TimePoint at) const {
    // std::chrono has no time-zone database on every toolchain we build with; POSIX does.
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    // localtime_r fills the caller's buffer, so threads share no static result. If the conversion
    // fails, local time is taken to be UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

double SystemWallClock::MonotonicSeconds() const {
    using namespace std::chrono;
    // The epoch of steady_clock is arbitrary, so only the difference of two readings means
    // something.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ManualWallClock::ManualWallClock()
    : m_UtcNanos(std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}.time_since_epoch())
                     .count()) {}

WallClock::TimePoint ManualWallClock::UtcNow() const {
    return TimePoint{std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::nanoseconds{m_UtcNanos.load()})};
}

int ManualWallClock::UtcOffsetSeconds(TimePoint) const { return m_OffsetSeconds.load(); }

double ManualWallClock::MonotonicSeconds() const { return static_cast<double>(m_MonotonicNanos.load()) * 1e-9; }

// Moves the calendar alone; intervals measured on the monotonic side are unaffected by the jump.
void ManualWallClock::SetUtcNow(TimePoint now) {
    m_UtcNanos.store(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count());
}

void ManualWallClock::SetUtcOffsetSeconds(int seconds) { m_OffsetSeconds.store(seconds); }

void ManualWallClock::Advance(std::chrono::nanoseconds by) {
    m_UtcNanos.fetch_add(by.count());
    m_MonotonicNanos.fetch_add(by.count());
}

}  // namespace Engine
