// Malformed, truncated and hostile streams: each gives an NrbfError that says what and where,
// never a crash or an out-of-bounds read (run under the asan preset).
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/NrbfError.h"
#include "Engine/Serialization/NrbfReader.h"
#include "Engine/Serialization/NrbfWriter.h"
#include "NrbfTestSupport.h"

using namespace Engine::Serialization;
using namespace NrbfTest;

namespace {

// A class record "C" of library 2 with one member of the given binary type.
Bytes OneMember(uint8_t binaryType, int32_t rootId = 1) {
    // Stops right after the member's binary type, 38 bytes in: 17 of header, 7 of library record
    // and 14 of class record. Callers add what that type still needs, such as a primitive type for
    // 0, then the class's library id, then the member's value. That makes offset 42 the place of
    // the value for type 2, the offset the missing-reference case expects.
    Bytes b;
    b.Header(rootId).U8(12).I32(2).Str("L").U8(5).I32(1).Str("C").I32(1).Str("m").U8(binaryType);
    return b;
}

// Builds a chain in which the only member of each object is the next object, written in place
// without references. The first record is at top level, so a depth of 40 puts 39 records inside
// it.
Bytes Nested(int depth) {
    Bytes b;
    b.Header().U8(12).I32(2).Str("L");
    for (int i = 0; i < depth; ++i) {
        // Only the first record spells out the class. Later ones name object 1 as the source of
        // their metadata and take the ids -1, -2 and so on, which keeps them from failing as
        // duplicates before the depth limit is reached.
        if (i == 0) b.U8(5).I32(1).Str("C").I32(1).Str("m").U8(2).I32(2);
        else b.U8(1).I32(-i).I32(1);  // reuse C's metadata, inline
    }
    // The null record gives the innermost object its member value; the last byte is MessageEnd.
    return b.U8(10).U8(11);
}

struct BadCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    // A fragment to be found in the error, not its full text.
    const char* Message;
};

// Returns the error text, or an empty string when the read succeeds, so input that is wrongly
// accepted fails the caller's search for a message. Exceptions of other types are not caught and
// fail the test.
std::string ErrorOf(const std::vector<uint8_t>& bytes, const ReaderLimits& limits = {}) {
    try {
        NrbfReader::Read(bytes, limits);
    } catch (const NrbfError& e) {
        EXPECT_GE(e.GetOffset(), 0) << e.what();
        // An offset equal to the size is valid: a stream that just stops is reported at its end,
        // as in the case without MessageEnd, where 24 bytes give offset 24.
        EXPECT_LE(e.GetOffset(), static_cast<int64_t>(bytes.size())) << e.what();
        return e.what();
    }
    return "";
}

}  // namespace

TEST(NrbfBadInput, EachGivesAClearError) {
    // Sizes are checked against the bytes left before they are believed: 100000 members need at
    // least 2 bytes each, 2147483647 Int32 elements 4 each. The object array gets past such a
    // check, since one short null run can stand for its whole length, so a cap on values has to
    // stop it. In the rectangular case 0x10000 times 0x10000 is 2^32, which wraps to 0 in 32 bits.
    // In the string case the prefix E8 07 means 0x68 + 7 * 128 = 1000.
    const BadCase cases[] = {
        {"empty", {}, "nrbf: empty input at offset 0"},
        {"garbage", {'h', 'e', 'l', 'l', 'o'}, "not an NRBF stream"},
        {"wrong version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).Data, "unsupported format version 2.0 at offset 9"},
        {"no MessageEnd", Bytes().Header().U8(6).I32(1).Str("x").Data, "stream ends before MessageEnd at offset 24"},
        {"string longer than the file", Bytes().Header().U8(6).I32(1).U8(0xE8).U8(0x07).Data,
         "truncated: string of 1000 bytes, 0 left at offset 22"},
        {"string length prefix too long", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).Data, "invalid length prefix"},
        {"member count larger than the file", Bytes().Header().U8(12).I32(2).Str("L").U8(5).I32(1).Str("C").I32(100000).Data,
         "truncated: member count 100000 needs at least 200000 bytes, 0 left"},
        {"array length larger than the file", Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).I32(5).Data,
         "truncated: array of 2147483647 Int32 needs at least 8589934588 bytes, 4 left"},
        {"object array beyond the value limit", Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).U8(11).Data,
         "more than 1048576 member and element values"},
        {"rectangular array overflowing", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).U8(11).Data,
         "array larger than"},
        {"null run past the array end", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).Data, "null run of 3 overflows the array"},
        {"reference to a missing object", OneMember(2).I32(2).U8(9).I32(99).U8(11).Data, "reference to missing object id 99 at offset 42"},
        {"missing root", Bytes().Header(7).U8(6).I32(1).Str("x").U8(11).Data, "root object id 7 not found"},
        {"cycle", OneMember(2).I32(2).U8(9).I32(3)
                     .U8(1).I32(3).I32(1).U8(9).I32(1).U8(11).Data, "reference cycle through object id"},
        {"deep nesting", Nested(40).Data, "records nested deeper than 32"},
        {"wrong record at top level", Bytes().Header().U8(9).I32(1).U8(11).Data, "unexpected record type 9 at top level at offset 17"},
        {"unknown record type", Bytes().Header().U8(99).U8(11).Data, "unexpected record type 99 at top level"},
        {"record without member types", Bytes().Header().U8(3).I32(1).Str("C").I32(0).I32(2).U8(11).Data,
         "record type 3 carries no member types"},
        {"null run as a member", OneMember(2).I32(2).U8(13).U8(2).U8(11).Data, "unexpected record type 13 as member value"},
        {"duplicate object id", Bytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).Data, "duplicate object id 1"},
        {"unknown library", Bytes().Header().U8(5).I32(1).Str("C").I32(0).I32(4).U8(11).Data, "unknown library id 4"},
        {"unknown metadata", Bytes().Header().U8(1).I32(1).I32(5).U8(11).Data, "unknown metadata id 5"},
        {"invalid primitive type", OneMember(0).U8(4).I32(2).U8(11).Data, "invalid primitive type 4"},
        {"invalid binary type", OneMember(9).I32(2).U8(11).Data, "invalid binary type 9"},
        {"DateTime out of range", OneMember(0).U8(13).I32(2).I64(0x3FFFFFFFFFFFFFFF).U8(11).Data, "DateTime ticks out of range"},
        {"negative array length", Bytes().Header().U8(17).I32(1).I32(-1).U8(11).Data, "negative array length -1"},
    };
    for (const BadCase& c : cases) {
        const std::string error = ErrorOf(c.Bytes);
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.Name << ": got '" << error << "'";
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(error.rfind("nrbf: ", 0), 0u) << c.Name;
    }
}

TEST(NrbfBadInput, TruncatedAtEveryLength) {
    const std::vector<uint8_t> file = ReadFixture("ConfigSmall.dat");
    // The whole file must read first; otherwise the failures below would say nothing about the
    // cuts.
    ASSERT_NO_THROW(NrbfReader::Read(file));
    // Starts at 1 because empty input has its own message. The last round drops a single byte, so
    // a stream that lacks just its end marker must be called truncated as well.
    for (size_t length = 1; length < file.size(); ++length) {
        // A vector of exactly this length, not a view into the full file, so that a read past the
        // cut leaves the allocation and asan can notice it.
        const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string error = ErrorOf(prefix);
        ASSERT_NE(error.find("truncated"), std::string::npos) << "length " << length << ": '" << error << "'";
    }
}

TEST(NrbfBadInput, LimitsAreEnforced) {
    // The same valid file serves each limit. One limit is lowered at a time and the rest keep
    // their defaults, so the error can come from that limit alone.
    const std::vector<uint8_t> file = ReadFixture("Config.dat");
    ReaderLimits small;
    small.MaxBytes = 1000;
    EXPECT_NE(ErrorOf(file, small).find("exceeds the limit of 1000"), std::string::npos);
    ReaderLimits strings;
    strings.MaxStringBytes = 100;
    // The string limit covers names in the metadata too, not just string values: here a class name
    // of 226 bytes breaks it.
    EXPECT_NE(ErrorOf(file, strings).find("class name of 226 bytes exceeds the limit of 100"), std::string::npos);
    ReaderLimits nodes;
    nodes.MaxNodes = 5;
    EXPECT_NE(ErrorOf(file, nodes).find("more than 5 objects"), std::string::npos);
    ReaderLimits depth;
    depth.MaxDepth = 1;  // the pairs sit inside the array
    EXPECT_NE(ErrorOf(file, depth).find("nested deeper than 1"), std::string::npos);
}

// Accessors refuse shapes the caller did not ask for, with the slot named.
TEST(NrbfBadInput, AccessorsNameTheSlot) {
    const ObjectGraph g = NrbfReader::Read(ReadFixture("Config.dat"));
    const ClassView root = ValueView::Root(g).AsClass();
    // Each call is wrapped in a function so that it throws inside the loop's try block and not
    // while this table is built. The cases differ in how far they get: ReadDictionary on the root
    // finds a class, but the wrong one, and ReadBoxedEnum on a dictionary fails only when it looks
    // for the enum's value member.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { root.Get("m_Missing"); }, "member 'm_Missing' missing in Vunel.BaseLib.Framework.ConfigData (object 1 at offset 89)"},
        {[&] { root.Get("m_Configs").AsString(); }, "member 'm_Configs' of Vunel.BaseLib.Framework.ConfigData (object 1 at offset 89): expected a string, found class System.Collections.Generic.Dictionary`2"},
        {[&] { root.Get("DataBase+DataFileName").AsClass(); }, "expected a class instance, found string"},
        {[&] { ReadDictionary(root.Get("DataBase+DataFileName")); }, "expected a class instance"},
        {[&] { ReadDictionary(ValueView::Root(g)); }, "expected a System.Collections.Generic.Dictionary`2"},
        {[&] { ReadBoxedEnum(root.Get("m_Configs")); }, "member 'value__' missing"},
        {[&] { ValueView::Root(g).AsInt32(); }, "root object: expected a primitive value"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // Reached only if the accessor returned normally; without it a call that stopped
            // throwing would pass unnoticed.
            ADD_FAILURE() << message << ": no error";
        } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfBadInput, DictionaryRejectsNullAndDuplicateKeys) {
    // Sends the bad dictionary through the writer and the reader, both of which must accept it, so
    // the refusal can only come from ReadDictionary. The parameter is a plain function pointer, so
    // the lambdas passed in cannot capture and get the graph as an argument.
    const auto build = [](std::vector<std::pair<Value, Value>> (*entries)(ObjectGraph&)) {
        ObjectGraph g;
        auto pairs = entries(g);
        g.SetRoot(AddDictionary(g, DictionaryShape::StringToObject(), pairs));
        return NrbfReader::Read(NrbfWriter::Write(g));
    };
    const ObjectGraph nullKey = build([](ObjectGraph&) { return std::vector<std::pair<Value, Value>>{{Null{}, Value::Of(true)}}; });
    // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        try { ReadDictionary(ValueView::Root(nullKey)); } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find("null dictionary key"), std::string::npos) << e.what();
            throw;
        },
        NrbfError);
    // The two keys come from separate AddString calls with equal text, and their values differ, so
    // the key's text alone must cause the refusal.
    const ObjectGraph duplicate = build([](ObjectGraph& g) {
        return std::vector<std::pair<Value, Value>>{{g.AddString("k"), Value::Of(true)}, {g.AddString("k"), Null{}}};
    });
    EXPECT_THROW(
        try { ReadDictionary(ValueView::Root(duplicate)); } catch (const NrbfError& e) {
            EXPECT_NE(std::string(e.what()).find("duplicate dictionary key"), std::string::npos) << e.what();
            throw;
        },
        NrbfError);
}
