#pragma once

#include <any>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace Vunel::BaseLib::Common::Verify {

// Not null and not empty; white space counts as valid (unlike StringEx::IsValid).
bool IsStringValid(std::string_view str);
bool IsStringValid(const char* str);
// False for an empty array or when any element is empty.
bool IsStringValid(std::span<const std::string> strs);

// Both null or both empty: true; one null: false; else ordinal equality, of the lower-cased
// texts when isIgnoreCase.
bool Equals(std::optional<std::string_view> str1, std::optional<std::string_view> str2, bool isIgnoreCase);

// The table holds key (non-empty) with a value (non-empty any) whose exact type is valueType.
bool IsKeyValid(const std::unordered_map<std::string, std::any>* table, std::string_view key,
                const std::type_info* valueType);

}  // namespace Vunel::BaseLib::Common::Verify
