#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Vunel::BaseLib::Framework {

// Random draws of the framework on top of the engine's shared generator (written
// Framework::Random where the engine's Random is also in sight).
//
// Every operation takes an optional draw: a function giving an integer in [minIncl, maxExcl).
// The default is the engine's shared generator; tests pass a scripted one.
class Random {
public:
    using IntDraw = std::function<int(int minIncl, int maxExcl)>;

    Random() = default;

    // requirement distinct integers from [min, max): ascending when isSort, else in draw order.
    // Empty (no result) when min >= max, requirement < 1, or the range holds fewer than
    // requirement values. A partial Fisher-Yates draw: each draw picks a slot of the values
    // not yet drawn, and the last of those takes the drawn slot. Memory grows with requirement,
    // not with the width of the range.
    static std::optional<std::vector<int>> Range(int min, int max, int requirement, bool isSort,
                                                 const IntDraw& draw = {});

    // One target chosen by integer percentage weights (parallel spans): a roll in [0, 100) picks
    // the first target whose running weight total exceeds it. Null when the lengths differ or the
    // roll lies beyond the summed weights.
    template <class T>
    static const T* RandomByProbability(std::span<const T> targets, std::span<const int> probabilities,
                                        const IntDraw& draw = {}) {
        if (targets.size() != probabilities.size()) return nullptr;
        const int roll = Roll(draw);
        int sum = 0;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            sum += probabilities[i];
            if (roll < sum) return &targets[i];
        }
        return nullptr;
    }

    // The same choice over (candidate, weight) pairs in insertion order. Refuses (false, no roll)
    // unless the positive weights total exactly 100; weights of 0 or less still count in the
    // running total, so they shift the entries after them.
    template <class T>
    static bool RandomByProbability(std::span<const std::pair<T, int>> data, const T*& result,
                                    const IntDraw& draw = {}) {
        result = nullptr;
        int positive = 0;
        for (const auto& entry : data)
            if (entry.second > 0) positive += entry.second;
        if (positive != 100) return false;
        const int roll = Roll(draw);
        int total = 0;
        for (const auto& entry : data) {
            total += entry.second;
            if (roll < total) {
                result = &entry.first;
                return true;
            }
        }
        return false;
    }

private:
    static int Draw(const IntDraw& draw, int minIncl, int maxExcl);
    static int Roll(const IntDraw& draw) { return Draw(draw, 0, 100); }
};

}  // namespace Vunel::BaseLib::Framework
