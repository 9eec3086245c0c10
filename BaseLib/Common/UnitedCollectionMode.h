#pragma once

#include <cstdint>

namespace Vunel::BaseLib::Framework {

// Which form of united collection a generator collection keeps its instances in.
enum class UnitedCollectionMode : std::int32_t { List = 0, Queue = 1 };

}  // namespace Vunel::BaseLib::Framework
