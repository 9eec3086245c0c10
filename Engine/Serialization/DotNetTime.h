#pragma once

#include <compare>
#include <cstdint>

namespace Engine::Serialization {

// A .NET TimeSpan: signed 100 ns ticks.
struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    int64_t Ticks = 0;

    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan{seconds * TicksPerSecond}; }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan{Ticks + other.Ticks}; }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan{Ticks - other.Ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET DateTime: 100 ns ticks since 0001-01-01 00:00 of the value as it stands (local times
// hold local wall-clock ticks) plus its kind. Comparisons look at the ticks only, as .NET does.
struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // The 64-bit stored form: low 62 bits the ticks, top 2 bits the kind. Kind 3 (a local time
    // in the repeated hour after a daylight-saving fall-back) reads as Local. Throws
    // std::out_of_range for ticks beyond MaxTicks.
    static DateTime FromRaw(uint64_t raw);
    uint64_t ToRaw() const;

    // Calendar construction (proleptic Gregorian, year 1..9999); throws std::out_of_range on an
    // invalid date or time.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    struct Civil {
        int Year, Month, Day, Hour, Minute, Second;
        int64_t SubSecondTicks;
    };
    Civil ToCivil() const;

    // Midnight of the same calendar day, same kind.
    DateTime Date() const { return DateTime{Ticks - Ticks % TimeSpan::TicksPerDay, Kind}; }

    TimeSpan operator-(DateTime other) const { return TimeSpan{Ticks - other.Ticks}; }
    bool operator==(const DateTime& other) const { return Ticks == other.Ticks; }
    auto operator<=>(const DateTime& other) const { return Ticks <=> other.Ticks; }
};

}  // namespace Engine::Serialization
