/*
 * Small checks on strings and on a table of loosely typed values, which answer false for missing
 * input instead of throwing.
 */
#include "BaseLib/Common/Verify.h"

#include <algorithm>

#include "BaseLib/Common/StringEx.h"

namespace Vunel::BaseLib::Common::Verify {

bool IsStringValid(std::string_view str) { return !str.empty(); }
// Tests the pointer before reading it; a string_view must not be built from a null pointer.
bool IsStringValid(const char* str) { return str && *str; }

bool IsStringValid(std::span<const std::string> strs) {
    return !strs.empty() && std::none_of(strs.begin(), strs.end(), [](const std::string& s) { return s.empty(); });
}

bool Equals(std::optional<std::string_view> str1, std::optional<std::string_view> str2, bool isIgnoreCase) {
    if (!str1 || !str2) return !str1 && !str2;
    if (isIgnoreCase) return StringEx::EqualsIgnoreCase(str1, str2);
    return *str1 == *str2;
}

bool IsKeyValid(const std::unordered_map<std::string, std::any>* table, std::string_view key,
                const std::type_info* valueType) {
    if (!table || key.empty() || !valueType) return false;
    auto it = table->find(std::string(key));
    // The type must match exactly, with no conversion: a stored int does not pass for long.
    return it != table->end() && it->second.has_value() && it->second.type() == *valueType;
}

}  // namespace Vunel::BaseLib::Common::Verify
