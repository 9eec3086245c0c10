#pragma once

#include <optional>
#include <queue>
#include <vector>

namespace Vunel::BaseLib::Common {

class Group {
public:
    // Spreads 0 .. length - 1, in order, over min(requireColumn, length) queues filled one after
    // the other; the first length % columns queues take one number more. 7 over 3 gives
    // [0, 1, 2], [3, 4], [5, 6]. nullopt when either number is 0 or less.
    static std::optional<std::vector<std::queue<int>>> ToTable(int length, int requireColumn);
};

}  // namespace Vunel::BaseLib::Common
