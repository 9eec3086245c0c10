#include "BaseLib/Framework/Scene/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "Engine/Core/Random.h"

namespace Vunel::BaseLib::Framework {

namespace {

// The pool of values not yet drawn, slot i holding min + i until a draw moves another value
// into it. Small ranges keep every slot; wide ones keep only the slots that changed, so a
// handful of draws from a range of two billion costs a handful of entries.
class DrawPool {
public:
    DrawPool(int min, std::int64_t width, int requirement)
        : m_Min(min), m_Dense(width <= std::max<std::int64_t>(64, std::int64_t(requirement) * 4)) {
        if (m_Dense) {
            m_Slots.resize(static_cast<std::size_t>(width));
            for (std::int64_t i = 0; i < width; ++i) m_Slots[std::size_t(i)] = static_cast<int>(min + i);
        }
    }

    int Get(int slot) const {
        if (m_Dense) return m_Slots[std::size_t(slot)];
        const auto it = m_Moved.find(slot);
        return it != m_Moved.end() ? it->second : static_cast<int>(std::int64_t(m_Min) + slot);
    }
    void Set(int slot, int value) {
        if (m_Dense) m_Slots[std::size_t(slot)] = value;
        else m_Moved[slot] = value;
    }

private:
    int m_Min;
    bool m_Dense;
    std::vector<int> m_Slots;
    std::unordered_map<int, int> m_Moved;
};

}  // namespace

int Random::Draw(const IntDraw& draw, int minIncl, int maxExcl) {
    return draw ? draw(minIncl, maxExcl) : Engine::Random::Range(minIncl, maxExcl);
}

std::optional<std::vector<int>> Random::Range(int min, int max, int requirement, bool isSort, const IntDraw& draw) {
    // The width is taken in 64 bits: max - min overflows int for ranges wider than 2^31 - 1.
    // Those are refused, as draws over them could not be expressed as int slots.
    const std::int64_t width = std::int64_t(max) - std::int64_t(min);
    if (min >= max || requirement < 1 || width < requirement) return std::nullopt;
    if (width > std::numeric_limits<int>::max()) return std::nullopt;
    if (requirement == 1) return std::vector<int>{Draw(draw, min, max)};

    const int n = static_cast<int>(width);
    DrawPool pool(min, width, requirement);
    std::vector<int> result(static_cast<std::size_t>(requirement));
    for (int k = 0; k < requirement; ++k) {
        const int j = Draw(draw, 0, n - k);
        result[std::size_t(k)] = pool.Get(j);
        pool.Set(j, pool.Get(n - k - 1));
    }
    if (isSort) std::sort(result.begin(), result.end());
    return result;
}

}  // namespace Vunel::BaseLib::Framework
