#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// An xs:dateTime as written: no time-zone conversion is applied.
struct XmlDateTime {
    enum class ZoneKind { Unspecified, Utc, Offset };

    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    int FractionTicks = 0; // 100 ns units, 0..9999999; further digits are dropped
    ZoneKind Zone = ZoneKind::Unspecified;
    int OffsetMinutes = 0; // for ZoneKind::Offset, -840..840

    bool operator==(const XmlDateTime&) const = default;
};

// Conversions by the XML Schema lexical rules (leading and trailing white space allowed). Each
// throws XmlException for text that does not fit the type.
namespace XmlConvert {
bool ToBoolean(std::string_view text);        // true, false, 1, 0
std::int32_t ToInt32(std::string_view text);  // xs:int
float ToSingle(std::string_view text);        // xs:float, with INF, -INF and NaN
XmlDateTime ToDateTime(std::string_view text); // xs:dateTime, years 1 to 9999
} // namespace XmlConvert

} // namespace Engine
