#pragma once

#include <cstdint>

namespace Vunel::BaseLib::Framework::Operations {

// When the promotion button may show.
enum class PromotionType : std::int32_t {
    None = 0,
    // Every time its panel shows it.
    OnShow = 1,
    // When more than "PromotionInterval" seconds have passed since the button was last disabled.
    OnElapsed = 2,
};

}  // namespace Vunel::BaseLib::Framework::Operations
