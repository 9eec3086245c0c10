/*
 * Turns an XML value into text with one generic visitor that picks its branch by type at compile
 * time.
 */
#include "BaseLib/Framework/Presentation/XmlValueText.h"

#include <charconv>
#include <cstdio>
#include <type_traits>
#include <variant>

namespace Vunel::BaseLib::Framework {

std::string ToText(const Common::XmlValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float>) {
                char buffer[32];
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
                // to_chars writes no terminating zero, so the string must end at result.ptr.
                return std::string(buffer, result.ptr);
            } else if constexpr (std::is_same_v<V, std::int32_t>) {
                return std::to_string(v);
            } else {
                // What remains is the date type. Zero padding fixes the width: month 3 and day 5
                // begin the text as 03/05, and a four-digit year makes 19 characters, well within
                // the buffer.
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", v.Month, v.Day, v.Year, v.Hour,
                              v.Minute, v.Second);
                return buffer;
            }
        },
        value);
}

}  // namespace Vunel::BaseLib::Framework
