/*
 * Numbers event tokens from one atomic counter, starting at 1 because 0 means no handler.
 */
#include "Engine/Core/Event.h"

#include <atomic>

namespace Engine::Detail {

std::uint64_t NextEventTokenId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Engine::Detail
