/*
 * Checks drawing distinct integers from a range and choosing one item by percentage weights. Both
 * take a draw function as their last argument. Passing a ScriptedDraw fixes the slots drawn and
 * records the ranges asked for, which pins the algorithm itself. Where it is left out the engine's
 * generator is seeded, and only properties such as order and distinctness can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include "BaseLib/Framework/Scene/Random.h"
#include "Engine/Core/Random.h"
#include "SceneKitFixture.h"

namespace {

using Vunel::BaseLib::Framework::Random;
using SceneKitTest::ScriptedDraw;
using Ints = std::vector<int>;
using Ranges = std::vector<std::pair<int, int>>;

TEST(FrameworkRandom, RangeRefusesWhatCannotBeDrawn) {
    // The upper bound is exclusive, so 0 to 3 holds three values and cannot give four.
    struct Case { int min, max, requirement; } cases[] = {
        {0, 3, 4}, {2, 2, 1}, {0, 5, 0}, {5, 0, 1}, {0, 5, -1},
        {INT_MIN, INT_MAX, 2},  // width beyond int: refused instead of overflowing
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Random::Range(c.min, c.max, c.requirement, false).has_value())
            << c.min << ".." << c.max << " x" << c.requirement;
}

TEST(FrameworkRandom, RangeGivesPermutationsAndSortedDraws) {
    // A fixed seed makes a failing round repeatable.
    Engine::Random::InitState(7);
    for (int round = 0; round < 50; ++round) {
        Ints perm = *Random::Range(0, 5, 5, false);
        // Sorting here lets the comparison prove that each value came up exactly once, whatever
        // the order.
        std::sort(perm.begin(), perm.end());
        EXPECT_EQ(perm, (Ints{0, 1, 2, 3, 4}));
        EXPECT_EQ(*Random::Range(0, 5, 5, true), (Ints{0, 1, 2, 3, 4}));

        const Ints three = *Random::Range(10, 20, 3, true);
        ASSERT_EQ(three.size(), 3u);
        EXPECT_TRUE(std::is_sorted(three.begin(), three.end()));
        // In a sorted list duplicates would be neighbours, so finding no equal pair means all
        // three differ.
        EXPECT_EQ(std::adjacent_find(three.begin(), three.end()), three.end());
        EXPECT_GE(three.front(), 10);
        EXPECT_LE(three.back(), 19);
    }
    // Two lanes, sorted as the level start asks: always 0, 1.
    EXPECT_EQ(*Random::Range(0, 2, 2, true), (Ints{0, 1}));
}

TEST(FrameworkRandom, RangeIsThePartialShuffleOfItsDraws) {
    // One value: a single draw over the whole range, no pool.
    ScriptedDraw one{3};
    // Even a range with a single value consumes a draw, so the random sequence advances.
    EXPECT_EQ(*Random::Range(3, 4, 1, false, one.Fn()), (Ints{3}));
    EXPECT_EQ(one.Asked, (Ranges{{3, 4}}));

    // pool 0 1 2 3 4: draw slot 1 (4 takes it), slot 3, slot 0 (2 takes it).
    ScriptedDraw three{1, 3, 0};
    // After the first draw the pool reads 0 4 2 3, so slot 3 gives 3. Then 0 4 2 remains, and slot
    // 0 gives 0.
    EXPECT_EQ(*Random::Range(0, 5, 3, false, three.Fn()), (Ints{1, 3, 0}));
    // The range shrinks by one per draw, because the last slot is given up each time.
    EXPECT_EQ(three.Asked, (Ranges{{0, 5}, {0, 4}, {0, 3}}));

    ScriptedDraw sorted{1, 3, 0};
    // Sorting comes after the draws and does not change which values are picked.
    EXPECT_EQ(*Random::Range(0, 5, 3, true, sorted.Fn()), (Ints{0, 1, 3}));

    // Always slot 0: the last undrawn value keeps moving into it.
    ScriptedDraw front{0, 0, 0};
    EXPECT_EQ(*Random::Range(0, 5, 3, false, front.Fn()), (Ints{0, 4, 3}));
}

TEST(FrameworkRandom, AWideRangeDrawsTheSameWayWithoutAFullPool) {
    ScriptedDraw front{0, 0, 0};
    // The same moves as in the small range above: slot 0 gives 0, then the last value 999999, then
    // 999998.
    EXPECT_EQ(*Random::Range(0, 1000000, 3, false, front.Fn()), (Ints{0, 999999, 999998}));
    EXPECT_EQ(front.Asked, (Ranges{{0, 1000000}, {0, 999999}, {0, 999998}}));

    // Two billion wide would be an 8 GB pool if every value were laid out.
    Engine::Random::InitState(1);
    const Ints two = *Random::Range(0, 2000000000, 2, false);
    EXPECT_NE(two[0], two[1]);
    // 2100000000 wide, which still fits an int, and the bounds have different signs.
    const Ints negative = *Random::Range(-2000000000, 100000000, 4, true);
    EXPECT_TRUE(std::is_sorted(negative.begin(), negative.end()));
    EXPECT_EQ(std::adjacent_find(negative.begin(), negative.end()), negative.end());
}

TEST(FrameworkRandom, ChoiceByParallelWeights) {
    const std::vector<std::string> targets{"a", "b"};
    // The weights add up to 30 and 50. Rolls 0 to 29 take a, 30 to 49 take b, and the remaining 50
    // of 100 choose nothing.
    const Ints weights{30, 20};
    struct Case { int roll; const char* expected; } cases[] = {
        {0, "a"}, {29, "a"}, {30, "b"}, {49, "b"}, {50, nullptr}, {99, nullptr}};
    for (const Case& c : cases) {
        ScriptedDraw draw{c.roll};
        const std::string* chosen =
            Random::RandomByProbability<std::string>(targets, weights, draw.Fn());
        if (c.expected) {
            ASSERT_NE(chosen, nullptr) << c.roll;
            EXPECT_EQ(*chosen, c.expected) << c.roll;
        } else {
            EXPECT_EQ(chosen, nullptr) << c.roll;
        }
        // One roll out of 100, not out of the weight total; otherwise a could not have a 30
        // percent chance.
        EXPECT_EQ(draw.Asked, (Ranges{{0, 100}}));
    }
    // An empty script reports a failure when it is asked for a value, so it also guards against a
    // needless roll.
    ScriptedDraw none;  // lengths differ: no roll
    EXPECT_EQ(Random::RandomByProbability<std::string>(targets, Ints{100}, none.Fn()), nullptr);
}

TEST(FrameworkRandom, ChoiceByWeightMap) {
    using Entry = std::pair<std::string, int>;
    // 110 in total is more than 100, so the table is refused before rolling.
    const std::vector<Entry> over{{"a", 60}, {"b", 50}};
    ScriptedDraw none;
    // Points at an entry beforehand, so the null below shows that a refusal clears the result.
    const std::string* result = &over[0].first;
    EXPECT_FALSE(Random::RandomByProbability<std::string>(over, result, none.Fn()));
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(none.Asked.empty());

    // Positive weights total 100; the -10 still lowers the running total: 60, 50, 90.
    const std::vector<Entry> data{{"first", 60}, {"minus", -10}, {"third", 40}};
    struct Case { int roll; const char* expected; } cases[] = {
        {0, "first"}, {59, "first"}, {60, "third"}, {89, "third"}, {90, nullptr}, {99, nullptr}};
    for (const Case& c : cases) {
        ScriptedDraw draw{c.roll};
        const bool hit = Random::RandomByProbability<std::string>(data, result, draw.Fn());
        EXPECT_EQ(hit, c.expected != nullptr) << c.roll;
        // The result may be dereferenced only after a hit.
        if (c.expected) EXPECT_EQ(*result, c.expected) << c.roll;
        else EXPECT_EQ(result, nullptr) << c.roll;
    }
}

}  // namespace
