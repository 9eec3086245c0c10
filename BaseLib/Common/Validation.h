#pragma once

#include <array>
#include <span>

#include "BaseLib/Common/ObjectEx.h"

namespace Vunel::BaseLib::Common::Validation {

// True when at least one parameter is given and none is a null reference (ObjectEx::IsNull);
// otherwise writes one entry naming the null parameters' indexes, with the call stack, through
// LogWriter and returns false.
//   if (!Validation::IsValid(camera, canvas)) return;
template <class... Parameters>
bool IsValid(const Parameters&... parameters);

// The same over precomputed flags (true = null), one per parameter.
bool IsValidFlags(std::span<const bool> isNull);

template <class... Parameters>
bool IsValid(const Parameters&... parameters) {
    const std::array<bool, sizeof...(Parameters)> isNull{ObjectEx::IsNull(parameters)...};
    return IsValidFlags(isNull);
}

}  // namespace Vunel::BaseLib::Common::Validation
