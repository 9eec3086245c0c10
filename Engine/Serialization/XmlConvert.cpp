/*
 * Turns XML text into booleans, integers, floats and date-times, accepting the whole text or
 * throwing. Each conversion trims XML white space, checks the form, and calls Fail with the
 * untrimmed text when something is left over or out of range. ToDateTime moves one cursor, at,
 * through the string with the Digits and Expect helpers, so its checks must stay in the order of
 * the written fields. The functions keep no state between calls.
 */
#include "Engine/Serialization/XmlConvert.h"

#include "Engine/Serialization/XmlException.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Engine::XmlConvert {

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(std::string_view type, std::string_view text)
{
    // Caps the quoted input at 64 bytes so that a huge text does not end up whole in the message.
    std::string shown(text.substr(0, 64));
    throw XmlException("the text '" + shown + "' is not a valid " + std::string(type) + " value");
}

// Exactly `count` digits at `at`, as a number.
bool Digits(std::string_view s, size_t& at, size_t count, int& value)
{
    // On failure the cursor stays where it was, but value may already hold the digits read so far.
    // Callers here ask for at most four digits, so the sum cannot overflow an int.
    if (at + count > s.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsDigit(s[at + i]))
            return false;
        value = value * 10 + (s[at + i] - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view s, size_t& at, char c)
{
    if (at >= s.size() || s[at] != c)
        return false;
    ++at;
    return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table directly.
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

} // namespace

bool ToBoolean(std::string_view text)
{
    const std::string_view s = Trim(text);
    // The comparison is case-sensitive: "True" fails.
    if (s == "true" || s == "1")
        return true;
    if (s == "false" || s == "0")
        return false;
    Fail("Boolean", text);
}

std::int32_t ToInt32(std::string_view text)
{
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1); // from_chars takes '-' but not '+'
        // Without this test "+-5" would lose its plus sign and parse as -5.
        if (!s.empty() && s.front() == '-')
            Fail("Int", text);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses trailing text such as "12abc"; empty text and numbers beyond 32 bits
    // arrive as an error code.
    if (error != std::errc() || end != s.data() + s.size())
        Fail("Int", text);
    return value;
}

float ToSingle(std::string_view text)
{
    const std::string_view s = Trim(text);
    if (s == "INF")
        return std::numeric_limits<float>::infinity();
    if (s == "-INF")
        return -std::numeric_limits<float>::infinity();
    if (s == "NaN")
        return std::numeric_limits<float>::quiet_NaN();

    // The schema's grammar is narrower than from_chars (no "inf", "nan" or hexadecimal forms).
    size_t at = 0;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    const size_t mantissaStart = at;
    size_t digits = 0;
    while (at < s.size() && IsDigit(s[at]))
        ++at, ++digits;
    if (at < s.size() && s[at] == '.') {
        ++at;
        while (at < s.size() && IsDigit(s[at]))
            ++at, ++digits;
    }
    // Digits are counted on both sides of the point together, so "5." and ".5" pass while "." and
    // "+" fail.
    if (digits == 0)
        Fail("Float", text);
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
        ++at;
        if (at < s.size() && (s[at] == '+' || s[at] == '-'))
            ++at;
        const size_t exponentStart = at;
        while (at < s.size() && IsDigit(s[at]))
            ++at;
        if (at == exponentStart)
            Fail("Float", text);
    }
    if (at != s.size())
        Fail("Float", text);

    // At least one digit was found, so s is not empty and front() is valid. The sign is cut off
    // before parsing, because from_chars refuses a plus, and put back at the end, so "-0" yields
    // negative zero.
    const bool negative = s.front() == '-';
    std::string_view number = s.substr(mantissaStart);
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        double wide = 0;
        std::from_chars(number.data(), number.data() + number.size(), wide);
        if (!(std::fabs(wide) < 1.0))
            Fail("Float", text); // too large for a float
        value = 0; // too small: rounds to zero
    } else if (error != std::errc() || end != number.data() + number.size()) {
        Fail("Float", text);
    }
    return negative ? -value : value;
}

XmlDateTime ToDateTime(std::string_view text)
{
    const std::string_view s = Trim(text);
    XmlDateTime t;
    size_t at = 0;
    // Years beyond 9999 (five digits or more) and negative years are out of our range.
    if (!Digits(s, at, 4, t.Year) || t.Year < 1 || !Expect(s, at, '-') || !Digits(s, at, 2, t.Month)
        || !Expect(s, at, '-') || !Digits(s, at, 2, t.Day) || !Expect(s, at, 'T') || !Digits(s, at, 2, t.Hour)
        || !Expect(s, at, ':') || !Digits(s, at, 2, t.Minute) || !Expect(s, at, ':')
        || !Digits(s, at, 2, t.Second))
        Fail("DateTime", text);
    // The order matters: the month range is tested before DaysInMonth uses it. 2023-02-29 fails
    // while 2024-02-29 passes, and both 24:00:00 and a leap second of 60 are refused.
    if (t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > DaysInMonth(t.Year, t.Month) || t.Hour > 23
        || t.Minute > 59 || t.Second > 59)
        Fail("DateTime", text);
    if (at < s.size() && s[at] == '.') {
        ++at;
        size_t count = 0;
        while (at < s.size() && IsDigit(s[at])) {
            // Digits past the seventh are consumed but not added, which truncates rather than
            // rounds and keeps the value below 10000000.
            if (count < 7)
                t.FractionTicks = t.FractionTicks * 10 + (s[at] - '0');
            ++count, ++at;
        }
        if (count == 0)
            Fail("DateTime", text);
        // Scales short fractions up to seven digits: ".5" reads 5 with count 1, then six
        // multiplications give 5000000 ticks.
        for (; count < 7; ++count)
            t.FractionTicks *= 10;
    }
    if (at < s.size() && s[at] == 'Z') {
        ++at;
        t.Zone = XmlDateTime::ZoneKind::Utc;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        const int sign = s[at] == '-' ? -1 : 1;
        ++at;
        int hours = 0, minutes = 0;
        // The limit applies to the total, so "+14:00" is 840 minutes and passes, while "+14:30" is
        // 870 and fails. "-05:30" gives -330.
        if (!Digits(s, at, 2, hours) || !Expect(s, at, ':') || !Digits(s, at, 2, minutes) || minutes > 59
            || hours * 60 + minutes > 14 * 60)
            Fail("DateTime", text);
        t.Zone = XmlDateTime::ZoneKind::Offset;
        t.OffsetMinutes = sign * (hours * 60 + minutes);
    }
    // Text without a zone gets here with Zone still Unspecified; whatever follows the fields
    // already read is an error.
    if (at != s.size())
        Fail("DateTime", text);
    return t;
}

} // namespace Engine::XmlConvert
