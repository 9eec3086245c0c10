/*
 * Pins down how the collection and enum helpers treat null, equal, missing and surplus items, with
 * small literal inputs and their exact results. The tests share no state, so they can run in any
 * order. Where a helper draws at random, the test compares the set of values seen over many draws,
 * or the contents regardless of order, because no single draw can be predicted. The enum at the
 * end exists just to give the enum helper a type with a member table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "BaseLib/Common/ArrayEx.h"
#include "BaseLib/Common/DictionaryEx.h"
#include "BaseLib/Common/EnumEx.h"
#include "BaseLib/Common/ICollectionEx.h"
#include "BaseLib/Common/IListEx.h"
#include "BaseLib/Common/ListEx.h"

namespace {

using namespace Vunel::BaseLib::Common;

TEST(ListEx, AddExSkipsNullAndEqualItems) {
    int a = 1, b = 2;
    std::vector<int*> list;
    ListEx::AddEx(list, &a);
    ListEx::AddEx(list, &a);
    ListEx::AddEx(list, static_cast<int*>(nullptr));
    // The range is checked against the list as it grows: b goes in, a is already there, and the
    // second b equals the one just added, leaving {a, b}.
    ListEx::AddRangeEx(list, std::vector<int*>{&b, &a, &b});
    EXPECT_EQ(list, (std::vector<int*>{&a, &b}));

    std::vector<int> values{0};
    ListEx::AddEx(values, 0);  // a value type is never null, but equal
    ListEx::AddEx(values, 5);
    EXPECT_EQ(values, (std::vector<int>{0, 5}));
}

TEST(DictionaryEx, AddOrReplaceNeedsKeyAndValueAndValueOfFallsBackToDefault) {
    std::map<std::string, std::shared_ptr<int>> map;
    auto one = std::make_shared<int>(1);
    DictionaryEx::AddOrReplace(map, std::string("k"), one);
    DictionaryEx::AddOrReplace(map, std::string("k"), std::shared_ptr<int>());  // null value: unchanged
    EXPECT_EQ(map.at("k"), one);
    DictionaryEx::AddOrReplace(map, std::string("k"), std::make_shared<int>(2));
    EXPECT_EQ(*map.at("k"), 2);
    // A missing key reads as the value type's default, here a null pointer, and does not throw as
    // at() would.
    EXPECT_EQ(DictionaryEx::ValueOf(map, std::string("absent")), nullptr);

    std::map<int, int> counts;
    DictionaryEx::AddOrReplace(counts, 0, 0);  // value types always count as present
    EXPECT_EQ(counts.count(0), 1u);

    std::map<std::string, std::vector<int>> lists;
    // With a vector as the mapped type and a single element as the value, the call appends to the
    // key's list instead of replacing it. The key is created on first use and an equal element is
    // skipped, so 1, 1, 2 ends as {1, 2}.
    DictionaryEx::AddOrReplace(lists, std::string("a"), 1);
    DictionaryEx::AddOrReplace(lists, std::string("a"), 1);
    DictionaryEx::AddOrReplace(lists, std::string("a"), 2);
    EXPECT_EQ(lists.at("a"), (std::vector<int>{1, 2}));
}

TEST(ArrayEx, FindAndExists) {
    const std::vector<int> values{3, 8, 9};
    EXPECT_EQ(ArrayEx::FindEx(values, [](int v) { return v > 5; }), 8);
    // No match gives the element type's default, so a caller can't tell this 0 from a found 0. A
    // null predicate gives the same result.
    EXPECT_EQ(ArrayEx::FindEx(values, [](int v) { return v > 50; }), 0);
    EXPECT_EQ(ArrayEx::FindEx(values, nullptr), 0);
    EXPECT_TRUE(ArrayEx::ExistsEx(values, [](int v) { return v == 9; }));
    EXPECT_FALSE(ArrayEx::ExistsEx(values, nullptr));
    EXPECT_FALSE(ArrayEx::ExistsEx(std::vector<int>{}, [](int) { return true; }));
}

TEST(ArrayEx, NaturalOrderTable) {
    struct Case { std::vector<std::string> in, out; };
    const Case cases[] = {
        {{"p9", "p10", "p1"}, {"p1", "p9", "p10"}},
        {{"b10", "b2", "a1x3"}, {"a1x3", "b2", "b10"}},
        {{"icecream12", "icecream2", "icecream002"}, {"icecream2", "icecream002", "icecream12"}},  // stable
        {{"c", "a", "b"}, {"a", "b", "c"}},
        {{}, {}},
    };
    // Digit runs compare as numbers, so p9 comes before p10. In the third case 2 and 002 are
    // equal, so they keep their input order.
    for (const Case& c : cases)
        EXPECT_EQ(ArrayEx::OrderByAlphaNumeric(c.in, [](const std::string& s) { return s; }), c.out);
}

TEST(ArrayEx, To2DShapes) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    // With one size given, it is the row length: five items need three rows, filled row by row,
    // and the last is padded with 0.
    EXPECT_EQ(ArrayEx::To2D(five, 2), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 0}}));
    // With both sizes, 2 rows by 3 columns, the filling runs down the columns: 1, 2, then 3, 4,
    // then 5 and a 0 as padding.
    EXPECT_EQ(ArrayEx::To2D(five, 2, 3), (std::vector<std::vector<int>>{{1, 3, 5}, {2, 4, 0}}));
    EXPECT_TRUE(ArrayEx::To2D(five, 0).empty());
    EXPECT_TRUE(ArrayEx::To2D(std::vector<int>{}, 2).empty());
    EXPECT_TRUE(ArrayEx::To2D(five, 6, 1).empty());  // fewer elements than rows
    // Two by two holds 4 cells for 5 items; an overfull table throws, while the unusable shapes
    // above give an empty one.
    EXPECT_THROW(ArrayEx::To2D(five, 2, 2), std::out_of_range);
}

TEST(IListEx, IsValidTable) {
    int x = 0;
    EXPECT_TRUE(IListEx::IsValid(std::vector<int*>{&x, &x}, 2));
    EXPECT_FALSE(IListEx::IsValid(std::vector<int*>{&x, &x}, 3));
    EXPECT_FALSE(IListEx::IsValid(std::vector<int*>{&x, nullptr}, 2));
    // An empty list is invalid even when no items are asked for.
    EXPECT_FALSE(IListEx::IsValid(std::vector<int*>{}, 0));
}

TEST(IListEx, ShuffleAndRandomExceptDrawFromTheRightSet) {
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    IListEx::Shuffle(list);
    // A multiset ignores order but keeps counts, so a lost or doubled item fails while any
    // permutation passes.
    EXPECT_EQ(std::multiset<int>(list.begin(), list.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));

    const std::vector<int> source{1, 2, 3};
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Generic::IListEx::GetRandomExcept(source, std::vector<int>{2}));
    EXPECT_EQ(drawn, (std::set<int>{1, 3}));
    EXPECT_EQ(Generic::IListEx::GetRandomExcept(std::vector<int>{}, {}), 0);
    // Excluding every candidate throws, unlike the empty source above, which gives the default 0.
    EXPECT_THROW(Generic::IListEx::GetRandomExcept(source, source), std::invalid_argument);
}

enum class Shade { None, Light, Dark };

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and reopened after. It must also come before the first use that
// would instantiate the traits for this enum.
template <>
struct Vunel::BaseLib::Common::EnumTraits<Shade> {
    static constexpr std::array<EnumMember<Shade>, 3> Members{{{"None", Shade::None}, {"Light", Shade::Light}, {"Dark", Shade::Dark}}};
};

namespace {

// A home for helpers that has none: empty, and never instantiated.
TEST(ICollectionEx, IsAnEmptyStaticClass) {
    using Vunel::BaseLib::Common::Generic::ICollectionEx;
    // Both conditions are settled at compile time, so breaking one stops the build instead of
    // failing a run.
    static_assert(std::is_class_v<ICollectionEx> && std::is_empty_v<ICollectionEx>);
    static_assert(!std::is_default_constructible_v<ICollectionEx>);
    SUCCEED();
}

TEST(EnumEx, RandomCanLeaveNoneOut) {
    std::set<Shade> all, withoutNone;
    for (int i = 0; i < 300; ++i) {
        all.insert(EnumEx::Random(Shade::None, false));
        withoutNone.insert(EnumEx::Random(Shade::None, true));
    }
    // With even draws, 300 rounds leave practically no chance of missing one of the three members,
    // so a smaller set points to a member that is never drawn.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(withoutNone, (std::set<Shade>{Shade::Light, Shade::Dark}));
    EXPECT_EQ(EnumEx::NameOf(Shade::Dark), "Dark");
}

}  // namespace
