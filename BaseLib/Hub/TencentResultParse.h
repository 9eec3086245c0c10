#pragma once

#include <optional>
#include <string_view>

#include "BaseLib/Hub/ShareTypes.h"

namespace Vunel::BaseLib::Hub {

class TencentResultParse {
public:
    // The value whose name is exactly str (case-sensitive); None for anything else, for an empty
    // text and for none.
    static TencentResult FromString(std::optional<std::string_view> str);
};

}  // namespace Vunel::BaseLib::Hub
