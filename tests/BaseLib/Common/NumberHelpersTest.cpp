/*
 * Checks the arithmetic helpers mostly as tables of inputs and exact results, with the weight on
 * edges: overflow, NaN, empty ranges and reversed bounds. The prime sieve is compared with a
 * slower independent method over several sizes. Results that come as queues are first turned into
 * vectors, so that they can be compared with literals. Floating-point results that involve
 * rounding use a tolerant comparison, while the 0 given for refused input is compared exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

#include "BaseLib/Common/Equation.h"
#include "BaseLib/Common/EventHandlerEx.h"
#include "BaseLib/Common/Group.h"
#include "BaseLib/Common/Numeric.h"
#include "BaseLib/Common/Random.h"
#include "BaseLib/Common/Rectangle.h"
#include "BaseLib/Common/SingleEx.h"
#include "BaseLib/Common/TimeSpanEx.h"

namespace {

using namespace Vunel::BaseLib::Common;

// Stops at the square root, since a composite number has a divisor no larger than that: 49 is
// caught at d = 7, where 7 * 7 <= 49 still holds.
bool IsPrimeByTrialDivision(int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

TEST(Numeric, PrimeSieveTable) {
    // Below 2 there is no list at all, which is distinct from an empty one.
    EXPECT_FALSE(Numeric::GetPrimeNumbers(1));
    EXPECT_FALSE(Numeric::GetPrimeNumbers(-5));
    EXPECT_EQ(*Numeric::GetPrimeNumbers(2), (std::vector<int>{2}));
    EXPECT_EQ(*Numeric::GetPrimeNumbers(3), (std::vector<int>{2, 3}));
    EXPECT_EQ(*Numeric::GetPrimeNumbers(4), (std::vector<int>{2, 3}));
    EXPECT_EQ(*Numeric::GetPrimeNumbers(10), (std::vector<int>{2, 3, 5, 7}));
    auto hundred = *Numeric::GetPrimeNumbers(100);
    EXPECT_EQ(hundred.size(), 25u);
    EXPECT_EQ(hundred.back(), 97);
    // The pass bound is tight enough to matter: check a range of sizes against trial division.
    for (int max : {25, 49, 121, 169, 360, 1000, 3000}) {
        std::vector<int> expected;
        for (int n = 2; n <= max; ++n)
            if (IsPrimeByTrialDivision(n)) expected.push_back(n);
        EXPECT_EQ(*Numeric::GetPrimeNumbers(max), expected) << max;
    }
}

TEST(Numeric, SequencesTable) {
    // The arguments are the position, the first term and the step: 2 + (5 - 1) * 3 = 14.
    EXPECT_EQ(Numeric::GetArithmeticProgression(5, 2, 3), 14);
    EXPECT_EQ(Numeric::GetArithmeticProgression(1, 7, 100), 7);
    EXPECT_EQ(Numeric::GetArithmeticProgression(2, INT_MAX, 1), INT_MIN);  // wraps

    // The same order with a ratio: 3 * 2^(4 - 1) = 24.
    EXPECT_EQ(Numeric::GetGeometricProgression(4, 3, 2), 24);
    EXPECT_EQ(Numeric::GetGeometricProgression(3, 0, 5), 0);
    EXPECT_EQ(Numeric::GetGeometricProgression(3, 5, 0), 0);
    EXPECT_EQ(Numeric::GetGeometricProgression(0, 8, 2), 0);       // 2^-1 truncates to 0
    EXPECT_EQ(Numeric::GetGeometricProgression(3, 1, -3), 9);
    EXPECT_EQ(Numeric::GetGeometricProgression(40, 1, 2), INT_MIN);  // power beyond int

    EXPECT_EQ(Numeric::GetSquareNumbers(-1), -1);
    EXPECT_EQ(Numeric::GetSquareNumbers(12), 144);
    // 46341 squared is 2147488281, just above INT_MAX. Wrapping would give -2147479015, so INT_MIN
    // shows that an out-of-range result is converted to that fixed value instead.
    EXPECT_EQ(Numeric::GetSquareNumbers(46341), INT_MIN);

    // Both names must give the same results, so one set of checks runs over the two function
    // pointers.
    for (auto f : {&Numeric::GetTriangularNumber, &Numeric::GetTermial}) {
        EXPECT_EQ(f(-3), -1);
        EXPECT_EQ(f(0), 0);
        EXPECT_EQ(f(4), 10);
        // 65535 * 65536 is 4294901760, but half of it still fits an int.
        EXPECT_EQ(f(65535), 2147450880);  // the product alone would overflow
    }
    EXPECT_EQ(Numeric::ToInt32(-2.9), -2);
    // NaN gives the same INT_MIN as a result out of range.
    EXPECT_EQ(Numeric::ToInt32(NAN), INT_MIN);
}

TEST(Equation, QuadraticRootsTable) {
    using Roots = std::optional<std::vector<double>>;
    struct Case { double a, b, c; Roots roots; };
    const Case cases[] = {
        {1, -3, 2, std::vector<double>{1, 2}},
        {-1, 3, -2, std::vector<double>{2, 1}},  // the order follows the formula, not the size
        {1, 2, 1, std::vector<double>{-1}},
        {0, 2, -4, std::vector<double>{2}},
        {0, 0, 5, std::nullopt},
        {1, 0, 1, std::nullopt},
        {1, NAN, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        // The root with the minus sign comes first. For -1, 3, -2 the discriminant is 1, so (-3 -
        // 1) / -2 = 2 precedes (-3 + 1) / -2 = 1. A zero discriminant gives one root, a = 0 falls
        // back to the linear equation, and no real root or a NaN gives no value.
        EXPECT_EQ(Equation::SolveQuadraticEquation(c.a, c.b, c.c), c.roots);
    }
    EXPECT_EQ(Equation::SolveQuadraticEquation(1.0f, -3.0f, 2.0f), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FALSE(Equation::SolveQuadraticEquation(1.0f, 0.0f, 1.0f));
}

std::vector<std::vector<int>> Flatten(const std::vector<std::queue<int>>& table) {
    std::vector<std::vector<int>> out;
    // Each queue is copied, because reading one to its end empties it and the table is const.
    for (std::queue<int> q : table) {
        out.emplace_back();
        for (; !q.empty(); q.pop()) out.back().push_back(q.front());
    }
    return out;
}

TEST(Group, ToTableTable) {
    using Rows = std::vector<std::vector<int>>;
    // Seven items in three groups: 7 / 3 is 2 with 1 left over, and the leftover goes to the first
    // group. With 10 in 4, two are left over and the first two groups get one each.
    EXPECT_EQ(Flatten(*Group::ToTable(7, 3)), (Rows{{0, 1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(Flatten(*Group::ToTable(5, 2)), (Rows{{0, 1, 2}, {3, 4}}));
    EXPECT_EQ(Flatten(*Group::ToTable(6, 3)), (Rows{{0, 1}, {2, 3}, {4, 5}}));
    // With more groups than items, just the groups that hold something are returned.
    EXPECT_EQ(Flatten(*Group::ToTable(2, 5)), (Rows{{0}, {1}}));
    EXPECT_EQ(Flatten(*Group::ToTable(3, 3)), (Rows{{0}, {1}, {2}}));
    EXPECT_EQ(Flatten(*Group::ToTable(10, 4)), (Rows{{0, 1, 2}, {3, 4, 5}, {6, 7}, {8, 9}}));
    EXPECT_FALSE(Group::ToTable(0, 3));
    EXPECT_FALSE(Group::ToTable(4, 0));
    EXPECT_FALSE(Group::ToTable(-1, -1));
}

TEST(SingleEx, MappingAndAngles) {
    EXPECT_FLOAT_EQ(SingleEx::GetMapping(5, 0, 10, 100, 200, false), 150);
    EXPECT_FLOAT_EQ(SingleEx::GetMapping(5, 0, 10, 100, 200, true), 150);
    // Reversed, the value counts down from the top: 200 - 0.2 * 100 = 180. The input 5 above is
    // the midpoint and gives 150 either way, so this is the case that shows the direction.
    EXPECT_FLOAT_EQ(SingleEx::GetMapping(2, 0, 10, 100, 200, true), 180);
    EXPECT_FLOAT_EQ(SingleEx::GetMapping(0, 0, 10, 100, 200, false), 100);
    EXPECT_FLOAT_EQ(SingleEx::GetMapping(10, 0, 10, 100, 200, false), 200);
    // Input outside the source range gives 0 instead of being clamped, even though 0 lies outside
    // the target range too.
    EXPECT_EQ(SingleEx::GetMapping(11, 0, 10, 100, 200, false), 0);
    EXPECT_EQ(SingleEx::GetMapping(-1, 0, 10, 100, 200, false), 0);
    EXPECT_EQ(SingleEx::GetMapping(5, 10, 0, 100, 200, false), 0);   // min >= max
    EXPECT_EQ(SingleEx::GetMapping(5, 0, 10, 200, 100, false), 0);   // mapping reversed
    EXPECT_EQ(SingleEx::GetMapping(NAN, 0, 10, 100, 200, false), 0);

    EXPECT_FLOAT_EQ(SingleEx::DegToRad(180), SingleEx::c_PI);
    EXPECT_FLOAT_EQ(SingleEx::RadToDeg(SingleEx::c_PI), 180);
}

TEST(SmallValues, PointRectangleTimeSpanEventHandlerDirection) {
    constexpr Rectangle r(Point(3, -4), 10, 20);
    // Being checked at compile time, this also requires the constructor and the getters to stay
    // constexpr.
    static_assert(r.GetPosition() == Point(3, -4) && r.GetWidth() == 10 && r.GetHeight() == 20);

    EXPECT_EQ(TimeSpanEx::Multiply(TimeSpan{7}, 3).count(), 21);
    EXPECT_EQ(TimeSpanEx::Multiply(TimeSpan{-2}, 5).count(), -10);
    EXPECT_EQ(TimeSpanEx::Multiply(TimeSpan{INT64_MAX}, 2).count(), -2);  // wraps

    int calls = 0;
    int sender = 1;
    double args = 2;
    std::function<void(int*, double*)> handler = [&](int*, double*) { ++calls; };
    EventHandlerEx::Handle(handler, &sender, &args);
    EventHandlerEx::Handle(handler, static_cast<int*>(nullptr), &args);
    EventHandlerEx::Handle(handler, &sender, static_cast<double*>(nullptr));
    EventHandlerEx::Handle(std::function<void(int*, double*)>{}, &sender, &args);
    // Of the four calls just the first has a handler, a sender and arguments; a null in any of the
    // three places skips the call.
    EXPECT_EQ(calls, 1);

    int seen[3] = {};
    for (int i = 0; i < 200; ++i) {
        int d = Random::Direction();
        ASSERT_TRUE(d == -1 || d == 1);
        // Maps -1 to slot 0 and 1 to slot 2; slot 1 would stand for 0, which the assertion above
        // rules out.
        ++seen[d + 1];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
}

}  // namespace
