/*
 * Converts .NET date-time ticks to and from the packed 64-bit form and to and from calendar
 * fields. FromRaw and ToRaw split and join ticks and kind. FromCivil and ToCivil both go through a
 * day count from 0001-01-01, so the arithmetic in DaysFromCivil and in ToCivil has to stay an
 * exact inverse.
 */
#include "Engine/Serialization/DotNetTime.h"

#include <stdexcept>

namespace Engine::Serialization {

namespace {

constexpr uint64_t TicksMask = (uint64_t{1} << 62) - 1;

// Days from 0001-01-01 for a proleptic Gregorian date (after H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years run from March here, which puts the leap day last; January and February belong to the
    // year before. Year 1 can become 0 but not negative, so plain division is enough for era.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // For 0001-01-01, y is 0 and doy is (153 * 10 + 2) / 5 = 306, so the final subtraction gives
    // day 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // the era count starts at 0000-03-01, 306 days earlier
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index needs m in 1..12; FromCivil tests the month before it calls this.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

DateTime DateTime::FromRaw(uint64_t raw) {
    const auto ticks = static_cast<int64_t>(raw & TicksMask);
    if (ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
    const auto kindBits = static_cast<unsigned>(raw >> 62);
    const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                              : kindBits == 1 ? DateTimeKind::Utc
                                              : DateTimeKind::Local;
    return DateTime{ticks, kind};
}

uint64_t DateTime::ToRaw() const {
    // The mask keeps the ticks out of the two kind bits.
    return (static_cast<uint64_t>(Ticks) & TicksMask) | (static_cast<uint64_t>(Kind) << 62);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        throw std::out_of_range("invalid calendar date or time");
    const int64_t days = DaysFromCivil(year, month, day);
    const int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    return DateTime{seconds * TimeSpan::TicksPerSecond, kind};
}

DateTime::Civil DateTime::ToCivil() const {
    const int64_t days = Ticks / TimeSpan::TicksPerDay;
    const int64_t dayTicks = Ticks % TimeSpan::TicksPerDay;
    // civil_from_days, inverse of DaysFromCivil.
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0. Ticks 0 gives doy 306 and mp = 1532 / 153 = 10, hence day 1,
    // month 1 and year 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    const int64_t secs = dayTicks / TimeSpan::TicksPerSecond;
    return Civil{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
                 static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                 static_cast<int>(secs % 60), dayTicks % TimeSpan::TicksPerSecond};
}

}  // namespace Engine::Serialization
