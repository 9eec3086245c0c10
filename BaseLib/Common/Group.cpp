/*
 * Deals consecutive numbers into column queues whose sizes differ by one at most.
 */
#include "BaseLib/Common/Group.h"

namespace Vunel::BaseLib::Common {

std::optional<std::vector<std::queue<int>>> Group::ToTable(int length, int requireColumn) {
    if (length <= 0 || requireColumn <= 0) return std::nullopt;
    std::vector<std::queue<int>> table;
    // One number per queue; the table shrinks to length, so no queue is empty.
    if (requireColumn >= length) {
        table.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) table[static_cast<std::size_t>(i)].push(i);
        return table;
    }
    const int full = length / requireColumn + (length % requireColumn != 0 ? 1 : 0);
    const int remainder = length % requireColumn;
    table.resize(static_cast<std::size_t>(requireColumn));
    int next = 0;
    for (int column = 0; column < requireColumn; ++column) {
        // For 8 over 3, full is 3 and remainder 2, giving sizes 3, 3 and 2.
        const int count = remainder == 0 || column < remainder ? full : full - 1;
        for (int k = 0; k < count; ++k) table[static_cast<std::size_t>(column)].push(next++);
    }
    return table;
}

}  // namespace Vunel::BaseLib::Common
