// Every record shape survives write -> read with its values and structure, and rewriting what was
// read gives the same bytes.
#include <gtest/gtest.h>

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

// Structural equality from the roots: same kinds, metadata, values and sharing of reference
// objects (value types are copies by nature). Ids and offsets are the file's business.
class GraphCompare {
public:
    // Keeps references to both graphs, so they must outlive the comparer. Use one comparer per
    // comparison, since the node pairs it collects are not cleared.
    GraphCompare(const ObjectGraph& a, const ObjectGraph& b) : m_A(a), m_B(b) {}

    bool Equal() { return Values(m_A.GetRootValue(), m_B.GetRootValue(), "root"); }
    // Path to the first difference, such as "root.Points[1].X". It stays empty while no difference
    // has been found.
    std::string Where() const { return m_Where; }

private:
    // Walks both graphs in step, depth first, and stops at the first difference. The path grows
    // with each member name or element index so that a failure names the exact slot.
    bool Values(const Value& a, const Value& b, const std::string& where) {
        // Once the variant indices agree, b is known to hold the same alternative as a, so the
        // dereferences of b below need no check of their own.
        if (a.Data.index() != b.Data.index()) return Mismatch(where);
        if (a.GetPrimitive()) return *a.GetPrimitive() == *b.GetPrimitive() || Mismatch(where);
        // Neither a primitive nor a reference: the matching index has already settled it.
        if (!a.GetRef()) return true;
        const Node& x = m_A.Get(*a.GetRef());
        const Node& y = m_B.Get(*b.GetRef());
        // Pairs a reference node with its partner on the first visit, before going into its
        // members. A later visit must lead to the same partner and returns at once, which also
        // ends cycles. For example, Shared1 and Shared2 in EveryShape point at one node, so both
        // must reach one node in the graph read back.
        if (!x.ValueType) {
            const auto [it, fresh] = m_Pairs.emplace(a.GetRef()->Index, b.GetRef()->Index);
            if (!fresh) return it->second == b.GetRef()->Index || Mismatch(where + " (sharing)");
        }
        if (x.Kind != y.Kind) return Mismatch(where);
        switch (x.Kind) {
            case NodeKind::String: return x.Text == y.Text || Mismatch(where);
            case NodeKind::Class:
                // Compares the class metadata by content, because the graph that was read has its
                // own ClassInfo objects. The value type flag is compared here since the sharing
                // check above looks at x alone.
                if (!(*x.Class == *y.Class) || x.ValueType != y.ValueType) return Mismatch(where + " class " + x.Class->Name);
                for (size_t i = 0; i < x.Members.size(); ++i)
                    if (!Values(x.Members[i], y.Members[i], where + "." + x.Class->MemberNames[i])) return false;
                return true;
            case NodeKind::Array:
                // The element counts must agree before the loop, which uses the index from x on y
                // as well.
                if (x.Array.Shape != y.Array.Shape || x.Array.Lengths != y.Array.Lengths ||
                    x.Array.LowerBounds != y.Array.LowerBounds || !(x.Array.Element == y.Array.Element) ||
                    x.Elements.size() != y.Elements.size())
                    return Mismatch(where + " array");
                for (size_t i = 0; i < x.Elements.size(); ++i)
                    if (!Values(x.Elements[i], y.Elements[i], where + "[" + std::to_string(i) + "]")) return false;
                return true;
        }
        // A kind outside the three cases counts as different.
        return false;
    }
    bool Mismatch(const std::string& where) {
        // Returns false so that callers can write "condition || Mismatch(path)" and record the
        // path on failure alone.
        m_Where = where;
        return false;
    }

    const ObjectGraph& m_A;
    const ObjectGraph& m_B;
    // Node index in the first graph to the partner index in the second, filled for reference nodes
    // as they are first reached.
    std::map<uint32_t, uint32_t> m_Pairs;
    std::string m_Where;
};

// Makes two separate checks. The graph comparison shows that reading lost nothing, and the second
// write shows that the graph read back keeps the order and sharing the writer depends on. The
// first reports a path, which is easier to follow than differing bytes.
void ExpectRoundTrip(const ObjectGraph& g, const std::string& what) {
    const std::vector<uint8_t> bytes = NrbfWriter::Write(g);
    const ObjectGraph back = NrbfReader::Read(bytes);
    GraphCompare compare(g, back);
    EXPECT_TRUE(compare.Equal()) << what << ": differs at " << compare.Where();
    EXPECT_EQ(NrbfWriter::Write(back), bytes) << what;
}

// One graph holding every record shape the writer emits.
ObjectGraph EveryShape() {
    ObjectGraph g;
    const std::string lib = "AppAssembly";
    const auto P = [](PrimitiveType t) { return MemberType::Of(t); };

    // One ClassInfo object serves each point below, and lineInfo likewise serves both lines.
    const auto pointInfo = Info("Demo.Point", lib, {"X", "Y"}, {P(PrimitiveType::Int32), P(PrimitiveType::Int32)});
    const auto lineInfo = Info("Demo.Line", lib, {"From", "To"},
                               {MemberType::AppClass("Demo.Point", lib), MemberType::AppClass("Demo.Point", lib)});
    // Each call adds a new node. The final true marks it as a value type, so it is stored inside
    // its owner instead of being referenced.
    auto point = [&](int32_t x, int32_t y) { return g.AddClass(pointInfo, {Value::Of(x), Value::Of(y)}, true); };
    const NodeRef line = g.AddClass(lineInfo, {point(1, 2), point(3, 4)}, true);  // nested structs

    const auto sharedInfo = Info("System.Version", {}, {"_Major", "_Minor"}, {P(PrimitiveType::Int32), P(PrimitiveType::Int32)});
    // This object is used three times: in the object array and in the members Shared1 and Shared2.
    // All three must still be one object after reading.
    const NodeRef shared = g.AddClass(sharedInfo, {Value::Of(int32_t{4}), Value::Of(int32_t{0})});
    // A second library name, so that the stream has to keep two libraries apart.
    const NodeRef otherLib = g.AddClass(Info("Other.Thing", "OtherLib, Version=1.2.3.4", {"Name"}, {MemberType::Of(BinaryType::String)}),
                                        {g.AddString("thing")});
    // Same metadata as the line above but without the value type flag, so the same class appears
    // both inline and as an object of its own.
    const NodeRef secondLine = g.AddClass(lineInfo, {point(5, 6), point(7, 8)});  // ClassWithId at top level

    // Mixes a boxed number, a short run of three nulls, a string and a shared object in one array.
    std::vector<Value> objects{Value::Of(int64_t{-9}), Null{}, Null{}, Null{}, g.AddString("in array"), shared};
    // The run is 300 long because the compact null record keeps its count in one byte and ends at
    // 255. The value added after the run shows that reading resumes at the right slot.
    objects.resize(objects.size() + 300);  // a run that needs ObjectNullMultiple
    objects.push_back(Value::Of(Decimal{"-12.75"}));
    ArrayInfo objectArray;
    // Taken from the vector after the last push_back: 6 + 300 + 1 = 307. The writer rejects an
    // array whose lengths do not match its element count.
    objectArray.Lengths = {static_cast<int32_t>(objects.size())};
    const NodeRef objArray = g.AddArray(objectArray, objects);

    ArrayInfo stringArray;
    stringArray.Lengths = {3};
    stringArray.Element = MemberType::Of(BinaryType::String);
    const NodeRef strArray = g.AddArray(stringArray, {g.AddString("a"), Null{}, g.AddString("a")});

    ArrayInfo doubles;
    doubles.Lengths = {2};
    doubles.Element = P(PrimitiveType::Double);
    // The value -1e300 is far outside the range of a Single, so a detour through float would show.
    const NodeRef dblArray = g.AddArray(doubles, {Value::Of(0.5), Value::Of(-1e300)});

    ArrayInfo grid;
    grid.Shape = ArrayShape::Rectangular;
    // Lengths 2 and 3 call for 2 * 3 = 6 cells, which are passed as one flat list.
    grid.Lengths = {2, 3};
    grid.Element = P(PrimitiveType::Int16);
    std::vector<Value> cells;
    for (int16_t i = 0; i < 6; ++i) cells.push_back(Value::Of(i));
    const NodeRef gridArray = g.AddArray(grid, cells);

    ArrayInfo inner;
    inner.Lengths = {1};
    inner.Element = P(PrimitiveType::Int32);
    ArrayInfo jagged;
    jagged.Shape = ArrayShape::Jagged;
    // The outer array has two slots: an inner array holding 42, and a null in place of an inner
    // array.
    jagged.Lengths = {2};
    jagged.Element = MemberType{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}};
    const NodeRef jaggedArray = g.AddArray(jagged, {g.AddArray(inner, {Value::Of(int32_t{42})}), Null{}});

    ArrayInfo offset;
    offset.Shape = ArrayShape::SingleOffset;
    offset.Lengths = {2};
    // With a lower bound of 1 and a length of 2, the valid indices are 1 and 2. The comparer
    // checks the bound, so dropping it would fail.
    offset.LowerBounds = {1};
    offset.Element = MemberType::Of(BinaryType::String);
    const NodeRef offsetArray = g.AddArray(offset, {g.AddString("one"), g.AddString("two")});

    ArrayInfo points;
    points.Lengths = {2};
    points.Element = MemberType::AppClass("Demo.Point", lib);
    // The elements are value types, so they sit inside the array, again with the metadata of
    // Demo.Point.
    const NodeRef pointArray = g.AddArray(points, {point(9, 9), point(-1, -1)});

    // Must stay in step with the values list below: 31 entries each, matched by position. A new
    // member needs an entry in both lists.
    const std::vector<std::pair<std::string, MemberType>> members = {
        {"Bool", P(PrimitiveType::Boolean)},     {"Byte", P(PrimitiveType::Byte)},
        {"SByte", P(PrimitiveType::SByte)},      {"Int16", P(PrimitiveType::Int16)},
        {"UInt16", P(PrimitiveType::UInt16)},    {"Int32", P(PrimitiveType::Int32)},
        {"UInt32", P(PrimitiveType::UInt32)},    {"Int64", P(PrimitiveType::Int64)},
        {"UInt64", P(PrimitiveType::UInt64)},    {"Single", P(PrimitiveType::Single)},
        {"Double", P(PrimitiveType::Double)},    {"Char", P(PrimitiveType::Char)},
        {"Decimal", P(PrimitiveType::Decimal)},  {"Span", P(PrimitiveType::TimeSpan)},
        {"When", P(PrimitiveType::DateTime)},    {"Text", MemberType::Of(BinaryType::String)},
        {"SameText", MemberType::Of(BinaryType::String)}, {"Boxed", MemberType::Of(BinaryType::Object)},
        {"Nothing", MemberType::Of(BinaryType::Object)},  {"Shared1", MemberType::System("System.Version")},
        {"Shared2", MemberType::System("System.Version")}, {"Line", MemberType::AppClass("Demo.Line", lib)},
        {"Other", MemberType::AppClass("Other.Thing", "OtherLib, Version=1.2.3.4")},
        {"Second", MemberType::AppClass("Demo.Line", lib)},
        {"Objects", MemberType::Of(BinaryType::ObjectArray)}, {"Strings", MemberType::Of(BinaryType::StringArray)},
        {"Doubles", MemberType{BinaryType::PrimitiveArray, PrimitiveType::Double, {}, {}}},
        {"Grid", MemberType::System("System.Int16[,]")}, {"Jagged", MemberType::System("System.Int32[][]")},
        {"Offset", MemberType::Of(BinaryType::Object)}, {"Points", MemberType::AppClass("Demo.Point[]", lib)},
    };
    // Splits the pairs into the two parallel lists that Info takes.
    std::vector<std::string> names;
    std::vector<MemberType> types;
    for (const auto& [n, t] : members) {
        names.push_back(n);
        types.push_back(t);
    }
    // The numbers are chosen to expose a wrong width or sign: 60000 does not fit an Int16,
    // 4000000000 does not fit an Int32, and 18000000000000000000 does not fit an Int64. The
    // Decimal is the largest one .NET can hold. The accented letter takes two bytes in UTF-8, so
    // the text is 5 characters but 6 bytes long.
    const std::vector<Value> values = {
        Value::Of(true), Value::Of(uint8_t{200}), Value::Of(int8_t{-100}), Value::Of(int16_t{-30000}),
        Value::Of(uint16_t{60000}), Value::Of(int32_t{-2000000000}), Value::Of(uint32_t{4000000000u}),
        Value::Of(int64_t{-9000000000000000000}), Value::Of(uint64_t{18000000000000000000u}), Value::Of(1.5f),
        Value::Of(3.25), Value::Of(Char{U'\u00e9'}), Value::Of(Decimal{"79228162514264337593543950335"}),
        Value::Of(TimeSpan{-123456789}), Value::Of(DateTime::FromCivil(2024, 2, 29, 23, 59, 59, DateTimeKind::Utc)),
        g.AddString("h\xC3\xA9llo"), g.AddString("h\xC3\xA9llo"), Value::Of(int32_t{7}), Null{}, shared, shared, line,
        otherLib, secondLine, objArray, strArray, dblArray, gridArray, jaggedArray, offsetArray, pointArray,
    };
    g.SetRoot(g.AddClass(Info("Demo.Everything", lib, names, types), values));
    return g;
}

}  // namespace

TEST(NrbfRoundTrip, EveryRecordShape) { ExpectRoundTrip(EveryShape(), "every shape"); }

TEST(NrbfRoundTrip, AppRecords) {
    ExpectRoundTrip(BuildConfig(FixtureConfig, "AppAssembly"), "config");
    ExpectRoundTrip(BuildConfig({}, "AppAssembly"), "empty config");
    // The third score is all zero and false apart from its key, and it brings the dictionary to
    // three pairs.
    ExpectRoundTrip(BuildScore({{3, 7, false, 12}, {1, 3, true, 3}, {2, 0, false, 0}}, "AppAssembly"), "score");
    ExpectRoundTrip(BuildTime(FixtureTime(), "AppAssembly"), "time");
    ExpectRoundTrip(BuildReward({{"daily", Local(2024, 3, 10, 0, 1, 0)}}, "AppAssembly"), "reward");
}

// The reference fixtures read and rewrite to themselves.
TEST(NrbfRoundTrip, ReferenceFilesRewriteToThemselves) {
    for (const char* file : {"Config.dat", "ConfigEmpty.dat", "Score.dat", "Time.dat", "GameReward.dat", "ListStrings.dat"}) {
        const auto bytes = ReadFixture(file);
        EXPECT_EQ(NrbfWriter::Write(NrbfReader::Read(bytes)), bytes) << file;
    }
}

TEST(NrbfRoundTrip, DictionaryHashSizeFollowsGrowth) {
    // A full table doubles and takes the next size from .NET's list of primes. Three pairs fit in
    // 3; the fourth doubles it to 6, giving 7; the eighth doubles 7 to 14, giving 17. For 100 the
    // steps run 3, 7, 17, 37, 89, 197, since 89 is still too small.
    const std::pair<size_t, int32_t> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {100, 197}};
    for (const auto& [count, hashSize] : cases) EXPECT_EQ(DictionaryHashSize(count), hashSize) << count;
}

// Forms other writers use, which the reader accepts: positive ids for inline structs, a library
// record between array elements, a string reached by reference, backing-field member names, a
// dictionary with an empty pair array, and a boxed enum written once and shared by reference.
TEST(NrbfRoundTrip, ReaderAcceptsOtherWriterForms) {
    // The type arguments carry no assembly names here, so the dictionary has to be recognised
    // without them.
    const std::string dictName = "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]";
    const std::string pairName = "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Object]]";
    // Object ids in this stream: 1 is the root, 3 the dictionary, 4 its pair array, 5 and 8 the
    // two pairs, 6 and 9 their keys, and 20 the file name. Pair 8 names 5 as the source of its
    // metadata instead of repeating it. Ids 3, 4 and 20 are referred to before they are defined,
    // so references can be resolved only after more has been read.
    Bytes b;
    b.Header(1)
        .U8(12).I32(2).Str("AppAssembly")
        .U8(5).I32(1).Str(Ns + "ConfigData").I32(2).Str("m_Configs").Str("DataBase+<DataFileName>k__BackingField")
        .U8(3).U8(1).Str(dictName).I32(2)
        .U8(9).I32(3)      // forward reference to the dictionary
        .U8(9).I32(20)     // the file name is a string defined later
        .U8(4).I32(3).Str(dictName).I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs")
        .U8(0).U8(3).U8(0).U8(3).U8(8).Str("System.Collections.Generic.IEqualityComparer`1[[System.String]]").U8(8).Str(pairName + "[]")
        .I32(5).U8(10).I32(3).U8(9).I32(4)   // null comparer is fine: it is ignored
        .U8(7).I32(4).U8(0).I32(1).I32(2).U8(3).Str(pairName)
        .U8(4).I32(5).Str(pairName).I32(2).Str("key").Str("value").U8(1).U8(2)
        .U8(6).I32(6).Str("Level").U8(8).U8(8).I32(4)
        .U8(12).I32(7).Str("SomeOtherLibrary")   // library between elements
        .U8(1).I32(8).I32(5)
        .U8(6).I32(9).Str("Mute").U8(8).U8(1).U8(1)
        .U8(6).I32(20).Str("Config.dat")
        .U8(11);
    const ObjectGraph g = NrbfReader::Read(b.Data);
    const ClassView root = ValueView::Root(g).AsClass();
    // The stored name is the compiler's backing-field form. Both the class-qualified property name
    // and the bare one must find it.
    EXPECT_EQ(root.Get("DataBase+DataFileName").AsString(), "Config.dat");
    EXPECT_EQ(root.Get("DataFileName").AsString(), "Config.dat");
    const auto entries = ReadDictionary(root.Get("m_Configs"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key.AsString(), "Level");
    EXPECT_EQ(entries[0].Value.AsInt32(), 4);
    EXPECT_EQ(entries[1].Key.AsString(), "Mute");
    EXPECT_TRUE(entries[1].Value.AsBool());

    // A boxed enum declared as System.Enum, written as a separate object shared by key and score.
    ObjectGraph s = BuildScore({{3, 7, false, 12}}, "AppAssembly");
    // BuildScore uses one key node both as the dictionary key and as m_Key. Clearing its value
    // type flag makes it a reference object, so the writer emits it once and both places refer to
    // it.
    for (uint32_t i = 0; i < s.Size(); ++i) {
        Node& n = s.Get(NodeRef{i});
        if (n.Kind == NodeKind::Class && n.Class->Name == Ns + "ScoreKey") n.ValueType = false;
    }
    const ObjectGraph back = NrbfReader::Read(NrbfWriter::Write(s));
    const auto scores = ReadDictionary(ValueView::Root(back).AsClass().Get("Scores"));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(ReadBoxedEnum(scores[0].Key).Value, 3);
    // Compares the raw values, which are references to nodes, so equal numbers in two separate
    // objects would not pass.
    EXPECT_EQ(scores[0].Key.GetValue(), scores[0].Value.AsClass().Get("m_Key").GetValue()) << "one shared object";

    // HashSize 0 means empty whatever the pairs say; an empty pair array is empty too.
    ObjectGraph empty;
    ArrayInfo none;
    none.Element = MemberType::System(pairName);
    // HashSize is 3 here, so the empty result has to come from the pair array. The graph is read
    // directly from memory, with no write in between.
    const NodeRef dict = empty.AddClass(
        Info(dictName, {}, {"Version", "Comparer", "HashSize", "KeyValuePairs"},
             {MemberType::Of(PrimitiveType::Int32), MemberType::Of(BinaryType::Object), MemberType::Of(PrimitiveType::Int32),
              MemberType::System(pairName + "[]")}),
        {Value::Of(int32_t{5}), Null{}, Value::Of(int32_t{3}), empty.AddArray(none, {})});
    empty.SetRoot(dict);
    EXPECT_TRUE(ReadDictionary(ValueView::Root(empty)).empty());
}

TEST(NrbfRoundTrip, DateTimeRawForm) {
    const DateTime local = Local(2024, 3, 10, 0, 0, 0);
    // The top two bits hold the kind, 2 for Local, and the lower 62 bits hold the ticks.
    EXPECT_EQ(local.ToRaw() >> 62, 2u);
    EXPECT_EQ(local.ToRaw() & ((uint64_t{1} << 62) - 1), static_cast<uint64_t>(local.Ticks));
    // Midnight is a whole number of days from the start of the calendar, so nothing remains.
    EXPECT_EQ(local.Ticks % TimeSpan::TicksPerDay, 0);
    // Kind 3 (local, repeated daylight-saving hour) reads as Local with the same ticks.
    const DateTime ambiguous = DateTime::FromRaw((uint64_t{3} << 62) | 12345);
    EXPECT_EQ(ambiguous.Kind, DateTimeKind::Local);
    EXPECT_EQ(ambiguous.Ticks, 12345);
    // One tick past the maximum still fits in the lower 62 bits and leaves the kind at 0, so the
    // range check on the ticks is what must reject it.
    EXPECT_THROW(DateTime::FromRaw(static_cast<uint64_t>(DateTime::MaxTicks) + 1), std::out_of_range);
    // 2023 is not a leap year. EveryShape uses 29 February 2024, which is valid.
    EXPECT_THROW(DateTime::FromCivil(2023, 2, 29), std::out_of_range);
    const auto c = DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ToCivil();
    EXPECT_EQ((std::vector<int>{c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second}), (std::vector<int>{9999, 12, 31, 23, 59, 59}));
    // Ticks count from the start of year 1, so its first day is 0. With year 9999 above, both ends
    // of the calendar are covered.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).Ticks, 0);
    EXPECT_EQ(Local(2024, 3, 10, 14, 5, 0).Date(), local);
}

TEST(NrbfRoundTrip, WriterRejectsGraphsThatDoNotFitTheirMetadata) {
    // Builds a root object with a single member, so that the declared type and the value are the
    // one thing that can disagree.
    auto one = [](MemberType type, Value value) {
        ObjectGraph g;
        g.SetRoot(g.AddClass(Info("C", "L", {"m"}, {type}), {value}));
        return g;
    };
    ObjectGraph cycle;
    const auto selfInfo = Info("S", "L", {"next"}, {MemberType::AppClass("S", "L")});
    // The node is created with a null member and patched afterwards, because its own reference
    // does not exist until AddClass returns.
    const NodeRef a = cycle.AddClass(selfInfo, {Null{}}, true);
    // Value types are written inline, so following this one would never end. The writer has to
    // stop at a depth limit and report it.
    cycle.Get(a).Members[0] = a;  // a value type containing itself
    cycle.SetRoot(cycle.AddClass(selfInfo, {a}));
    ObjectGraph counts;
    // Two member names but one type and one value.
    counts.SetRoot(counts.AddClass(Info("C", "L", {"a", "b"}, {MemberType::Of(PrimitiveType::Int32)}), {Value::Of(int32_t{1})}));
    ObjectGraph array;
    ArrayInfo info;
    info.Lengths = {3};
    // The lengths promise 3 elements and one is given.
    array.SetRoot(array.AddArray(info, {Null{}}));

    // Each graph is listed with a piece of the message it should cause. The named graphs are moved
    // in and must not be used afterwards. The last case is an empty graph whose root was never
    // set.
    const std::pair<const char*, ObjectGraph> cases[] = {
        {"expected a Int32", one(MemberType::Of(PrimitiveType::Int32), Value::Of(true))},
        {"expected a Boolean", one(MemberType::Of(PrimitiveType::Boolean), Null{})},
        {"nested deeper", std::move(cycle)},
        {"differ in count", std::move(counts)},
        {"do not match", std::move(array)},
        {"outside the graph", ObjectGraph{}},
    };
    for (const auto& [message, graph] : cases) {
        try {
            // ADD_FAILURE records a missing error and lets the remaining cases run. An exception
            // of another type is not caught here and fails the test.
            NrbfWriter::Write(graph);
            ADD_FAILURE() << message << ": no error";
        } catch (const NrbfError& e) {
            // Matches part of the message, so the text around it can change freely.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}
