#pragma once

#include <cstdint>

namespace Vunel::BaseLib::Framework::Business {

// The screen edge at which banners are placed.
enum class BannerPosition : std::int32_t { None = 0, Top = 1, Bottom = 2 };

}  // namespace Vunel::BaseLib::Framework::Business
