// Files written by a standard .NET runtime's BinaryFormatter (tests/data/nrbf) read correctly, and
// our writer reproduces them byte for byte from the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/NrbfError.h"
#include "Engine/Serialization/NrbfReader.h"
#include "Engine/Serialization/NrbfWriter.h"
#include "NrbfTestSupport.h"

using namespace Engine::Serialization;
using namespace NrbfTest;

namespace {

// Checks the root's type name and returns its view. The checks are EXPECT because gtest's ASSERT
// macros need a void function, so a wrong name is recorded and the test goes on. Callers keep the
// graph in a named local for as long as they use the view.
ClassView ReadRoot(const ObjectGraph& g, const std::string& className) {
    const ClassView root = ValueView::Root(g).AsClass();
    EXPECT_EQ(root.Name(), Ns + className);
    return root;
}

}  // namespace

TEST(NrbfFixture, ConfigHoldsIntsBoolsAndStrings) {
    const ObjectGraph g = NrbfReader::Read(ReadFixture("Config.dat"));
    const ClassView root = ReadRoot(g, "ConfigData");
    EXPECT_EQ(root.Library(), DotNetNames::AppAssemblyFull);
    EXPECT_EQ(root.Get("DataBase+DataFileName").AsString(), "Config.dat");

    // Entries come back in file order, so each one is paired by index with the same position in
    // FixtureConfig.
    const auto entries = ReadDictionary(root.Get("m_Configs"));
    // ASSERT stops the test here, because the loop below indexes both lists with one counter.
    ASSERT_EQ(entries.size(), FixtureConfig.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [key, expected] = FixtureConfig[i];
        EXPECT_EQ(entries[i].Key.AsString(), key);
        const ValueView v = entries[i].Value;
        // The type held by the expected variant picks the accessor, so the stored type is checked
        // along with the value: a flag saved as a number would make AsBool throw.
        if (const auto* b = std::get_if<bool>(&expected)) {
            EXPECT_EQ(v.AsBool(), *b) << key;
        } else if (const auto* n = std::get_if<int32_t>(&expected)) {
            EXPECT_EQ(v.AsInt32(), *n) << key;
        } else {
            EXPECT_EQ(v.AsString(), std::get<std::string>(expected)) << key;
        }
    }
    // A value of another type than asked for is an error naming the slot, never a conversion.
    try {
        // Entry 1 is the IsMute flag, a Boolean, so asking for an Int32 has to throw.
        entries[1].Value.AsInt32();
        FAIL() << "expected NrbfError";
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("member 'value' of System.Collections.Generic.KeyValuePair`2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("expected Int32, found Boolean"), std::string::npos) << e.what();
    }
}

TEST(NrbfFixture, EmptyDictionariesHaveNoPairs) {
    // Each file is paired with the name of the dictionary member in its root class.
    for (const auto& [file, member] : {std::pair{"ConfigEmpty.dat", "m_Configs"}, std::pair{"ScoreEmpty.dat", "Scores"}}) {
        const ObjectGraph g = NrbfReader::Read(ReadFixture(file));
        const ValueView dict = ValueView::Root(g).AsClass().Get(member);
        EXPECT_EQ(dict.AsClass().MemberCount(), 3u) << file;  // never filled: no KeyValuePairs
        EXPECT_TRUE(ReadDictionary(dict).empty()) << file;
    }
}

TEST(NrbfFixture, ScoreDictionaryHasBoxedEnumKeys) {
    const ObjectGraph g = NrbfReader::Read(ReadFixture("Score.dat"));
    const auto entries = ReadDictionary(ReadRoot(g, "ScoreData").Get("Scores"));
    ASSERT_EQ(entries.size(), 2u);
    // Fields run Key, Value, IsNewBest, Best: the first score has key 3, value 7, no new best and
    // a best of 12.
    const ScoreEntry expected[] = {{3, 7, false, 12}, {1, 3, true, 3}};
    for (size_t i = 0; i < 2; ++i) {
        // The comparison covers the enum's type name as well as its number, so a plain integer 3
        // or another enum would not match.
        EXPECT_EQ(ReadBoxedEnum(entries[i].Key), (EnumValue{Ns + "ScoreKey", expected[i].Key}));
        const ClassView score = entries[i].Value.AsClass();
        EXPECT_EQ(score.Name(), Ns + "Score");
        // The score repeats its dictionary key in m_Key. This compares type and number; whether
        // both are one object is left to the round trip tests.
        EXPECT_EQ(ReadBoxedEnum(score.Get("m_Key")), ReadBoxedEnum(entries[i].Key));
        EXPECT_EQ(score.Get("m_Value").AsInt32(), expected[i].Value);
        EXPECT_EQ(score.Get("IsNewBest").AsBool(), expected[i].IsNewBest);
        EXPECT_EQ(score.Get("Best").AsInt32(), expected[i].Best);
    }
}

TEST(NrbfFixture, TimeRecordHoldsLocalWallClockDateTimes) {
    const ObjectGraph g = NrbfReader::Read(ReadFixture("Time.dat"));
    const ClassView root = ReadRoot(g, "TimeData");
    const TimeRecord t = FixtureTime();
    // Pairs each stored member name, some with the m_ prefix and some without, with the value
    // FixtureTime gives it.
    const std::pair<const char*, DateTime> dates[] = {
        {"m_Installation", t.Installation}, {"FirstStartupToday", t.FirstStartupToday}, {"StartupDate", t.StartupDate},
        {"m_Startup", t.Startup}, {"AppContinue", t.AppContinue}, {"m_AppPause", t.AppPause}};
    for (const auto& [name, expected] : dates) {
        const DateTime d = root.Get(name).AsDateTime();
        EXPECT_EQ(d.ToRaw(), expected.ToRaw()) << name;  // ticks and kind
    }
    EXPECT_EQ(root.Get("StartupDate").AsDateTime().Kind, DateTimeKind::Local);
    // FixtureTime leaves AppPause as a default DateTime, so its kind is Unspecified while the
    // other dates are Local.
    EXPECT_EQ(root.Get("m_AppPause").AsDateTime().Kind, DateTimeKind::Unspecified);
    // Splitting the ticks back into calendar fields checks the conversion on its own: raw equality
    // above would still hold if both sides shared a wrong calendar calculation.
    const DateTime::Civil c = root.Get("FirstStartupToday").AsDateTime().ToCivil();
    EXPECT_EQ((std::vector<int>{c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second}), (std::vector<int>{2024, 3, 10, 8, 15, 30}));
    EXPECT_EQ(root.Get("m_GameDuration").AsTimeSpan(), t.GameDuration);
    EXPECT_EQ(root.Get("TodayDuration").AsTimeSpan(), t.TodayDuration);
    // The total is 1 day, 2 hours, 3 minutes and 4 seconds, or 93784 seconds, so a duration longer
    // than a day is covered.
    EXPECT_EQ(root.Get("TotalDuration").AsTimeSpan(), t.TotalDuration);
}

TEST(NrbfFixture, RewardDictionaryHoldsLocalDateTime) {
    const ObjectGraph g = NrbfReader::Read(ReadFixture("GameReward.dat"));
    const auto entries = ReadDictionary(ReadRoot(g, "GameRewardData").Get("m_Rewarded"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Key.AsString(), "daily");
    // The expected time is one minute past midnight. ToRaw compares the kind together with the
    // ticks.
    EXPECT_EQ(entries[0].Value.AsDateTime().ToRaw(), Local(2024, 3, 10, 0, 1, 0).ToRaw());
}

TEST(NrbfFixture, ListsKeepSizeAndNulls) {
    const ObjectGraph strings = NrbfReader::Read(ReadFixture("ListStrings.dat"));
    const auto items = ReadList(ValueView::Root(strings));
    // The null counts as an item, so the list has four entries and not three.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].AsString(), "alpha");
    EXPECT_EQ(items[1].AsString(), "beta");
    EXPECT_TRUE(items[2].IsNull());
    EXPECT_EQ(items[3].AsString(), "alpha");

    const ObjectGraph ints = NrbfReader::Read(ReadFixture("ListInts.dat"));
    std::vector<int32_t> values;
    for (const ValueView& v : ReadList(ValueView::Root(ints))) values.push_back(v.AsInt32());
    EXPECT_EQ(values, (std::vector<int32_t>{1, -2, 300000, 4, 5}));
}

// The standard writer is deterministic for these graphs: the same values give the same bytes.
// With the library's display name (what the .NET writer puts in its BinaryLibrary record) our
// bytes equal the reference file exactly; with the simple name "AppAssembly" that our record files
// use, only that one record differs.
TEST(NrbfFixture, WriterReproducesReferenceFiles) {
    const std::string full(DotNetNames::AppAssemblyFull);
    const std::string simple(DotNetNames::AppAssembly);
    // Takes the graph by value: the caller's graph stays unchanged and can serve several builds,
    // while the copy gets the list as its root and is returned.
    auto listOf = [](const ListShape& shape, std::vector<Value> items, ObjectGraph g) {
        g.SetRoot(AddList(g, shape, items));
        return g;
    };
    // The items below refer to nodes in this graph, so the ListStrings case must pass this same
    // graph to listOf. In a fresh graph the references would point at nodes that are not there.
    ObjectGraph strings;
    const std::vector<Value> stringItems{strings.AddString("alpha"), strings.AddString("beta"), Null{},
                                         strings.AddString("alpha")};
    // Maps each file to a function that builds its graph for a given library name. The two list
    // cases ignore the name, since their element types come from mscorlib.
    const std::map<std::string, std::function<ObjectGraph(const std::string&)>> cases = {
        {"Config.dat", [](const std::string& lib) { return BuildConfig(FixtureConfig, lib); }},
        {"ConfigSmall.dat", [](const std::string& lib) {
             return BuildConfig({{"Level", int32_t{1}}, {"Vunel.BaseLib.Framework.Config.IsMute", false}}, lib);
         }},
        {"ConfigEmpty.dat", [](const std::string& lib) { return BuildConfig({}, lib); }},
        {"Score.dat", [](const std::string& lib) { return BuildScore({{3, 7, false, 12}, {1, 3, true, 3}}, lib); }},
        {"ScoreEmpty.dat", [](const std::string& lib) { return BuildScore({}, lib); }},
        {"Time.dat", [](const std::string& lib) { return BuildTime(FixtureTime(), lib); }},
        {"GameReward.dat", [](const std::string& lib) { return BuildReward({{"daily", Local(2024, 3, 10, 0, 1, 0)}}, lib); }},
        {"ListStrings.dat", [&](const std::string&) {
             return listOf({DotNetNames::Qualified("System.String", DotNetNames::Mscorlib), MemberType::Of(BinaryType::String)},
                           stringItems, strings);
         }},
        {"ListInts.dat", [&](const std::string&) {
             std::vector<Value> v;
             for (int32_t n : {1, -2, 300000, 4, 5}) v.push_back(Value::Of(n));
             return listOf({DotNetNames::Qualified("System.Int32", DotNetNames::Mscorlib), MemberType::Of(PrimitiveType::Int32)},
                           v, ObjectGraph{});
         }},
    };
    for (const auto& [file, build] : cases) {
        const std::vector<uint8_t> reference = ReadFixture(file);
        // Vector equality covers length, record order and ids, so a change in the order in which
        // the writer emits objects fails here too.
        EXPECT_EQ(NrbfWriter::Write(build(full)), reference) << file;

        // Same bytes with the library record's name shortened to the simple name.
        std::vector<uint8_t> expected = reference;
        // The pattern is the length byte followed by the name, as a string is stored in the
        // stream. One byte is enough for names of up to 127 bytes; a longer one would need a
        // second length byte and the search would not find it.
        std::string fullRecord(1, static_cast<char>(full.size()));
        fullRecord += full;
        // Replaces the first match. Where a file holds no such string the search returns end, and
        // the expected bytes stay equal to the reference.
        const auto at = std::search(expected.begin(), expected.end(), fullRecord.begin(), fullRecord.end());
        if (at != expected.end()) {
            // The offset is taken before the erase, which invalidates the iterator; the insert
            // then uses the offset to reach the same place.
            const auto pos = at - expected.begin();
            expected.erase(at, at + static_cast<std::ptrdiff_t>(fullRecord.size()));
            std::string simpleRecord(1, static_cast<char>(simple.size()));
            simpleRecord += simple;
            expected.insert(expected.begin() + pos, simpleRecord.begin(), simpleRecord.end());
        }
        const auto ours = NrbfWriter::Write(build(simple));
        EXPECT_EQ(ours, expected) << file;
        // The graph is built again from scratch, so the bytes may not depend on anything left over
        // from the previous build or write.
        EXPECT_EQ(NrbfWriter::Write(build(simple)), ours) << file << ": same graph, same bytes";
    }
}
