/*
 * Pins how XmlHelper turns one named XML section into a key-to-value map, from strings, from a
 * missing path and through the asynchronous read. The tests build small documents, often through
 * Section, and check values with ValueOf, which also checks the stored type. The rules covered are
 * type conversion, key choice, duplicate keys, section lookup, whitespace between elements and
 * partial results after an error. The error and asynchronous tests route the process-wide log sink
 * into local containers and put an empty sink back at the end.
 */
#include "BaseLib/Common/XmlHelper.h"

#include "BaseLib/Common/LogWriter.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Net/NetTestPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace Vunel::BaseLib::Common;

namespace {

const std::string c_Schema(XmlHelper::c_VunelXMLSchema);

// Puts a line break before the first child and after the last. That whitespace matters, because an
// element written directly against the tag before it can be skipped by the reader. The v prefix is
// bound on Company, so children can use it without declaring it.
std::string Section(const std::string& children, const std::string& namespaces = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n  <Company xmlns:v=\"" + c_Schema + "\"" + namespaces
        + ">\n" + children + "\n  </Company>\n</Root>";
}

// Checks the stored type as well as the value: std::get throws std::bad_variant_access when the
// entry holds another alternative, so asking for int32_t fails if the reader left the text "7" as
// a string.
template<class T>
T ValueOf(const XmlValueMap& map, const std::string& key)
{
    const auto it = map.find(key);
    if (it == map.end())
        throw std::runtime_error("no entry " + key);
    return std::get<T>(it->second);
}

} // namespace

TEST(XmlHelper, ReadsTypedValuesOnlyInTheSchemaNamespace)
{
    const auto map = XmlHelper::ReadXmlData(
        Section("    <CompanyName>Vunel Games</CompanyName>\n"
                "    <v:Age ActualType=\"int\">7</v:Age>\n"
                "    <v:Open ActualType=\"BOOLEAN\"> true </v:Open>\n"
                "    <v:Ratio ActualType=\"Float\">-1.5E1</v:Ratio>\n"
                "    <v:Founded ActualType=\"DateTime\">2016-02-29T08:30:05.25+08:00</v:Founded>\n"
                "    <v:Label ActualType=\"String\"> 12 </v:Label>\n"
                "    <v:Other ActualType=\"Double\">3.5</v:Other>\n"
                "    <v:Plain>9</v:Plain>\n"
                "    <o:Count ActualType=\"Int\">7</o:Count>\n"
                "    <Empty/>",
                " xmlns:o=\"http://example.com/other\""),
        "Company", "");
    ASSERT_TRUE(map);
    // Ten elements give ten entries, keyed by local name without the prefix: v:Age is found under
    // "Age" and o:Count under "Count".
    EXPECT_EQ(map->size(), 10u);
    EXPECT_EQ(ValueOf<std::string>(*map, "CompanyName"), "Vunel Games");
    // The type name is matched without regard to case: "int" here and "BOOLEAN" on the next value
    // are both honoured.
    EXPECT_EQ(ValueOf<std::int32_t>(*map, "Age"), 7);
    EXPECT_TRUE(ValueOf<bool>(*map, "Open"));
    EXPECT_EQ(ValueOf<float>(*map, "Ratio"), -15.0f);
    // The fraction counts 100 ns units, so .25 s becomes 0.25 * 10,000,000 = 2,500,000. The +08:00
    // offset is kept as 8 * 60 = 480 minutes, and the hour stays 8 instead of being shifted to
    // UTC.
    const Engine::XmlDateTime founded{2016, 2, 29, 8, 30, 5, 2500000, Engine::XmlDateTime::ZoneKind::Offset, 480};
    EXPECT_EQ(ValueOf<Engine::XmlDateTime>(*map, "Founded"), founded);
    // String values keep their surrounding blanks, whereas the boolean above was read in spite of
    // them.
    EXPECT_EQ(ValueOf<std::string>(*map, "Label"), " 12 ");
    // Double is not among the converted types, so the text is kept even though the element is in
    // the schema namespace.
    EXPECT_EQ(ValueOf<std::string>(*map, "Other"), "3.5");
    EXPECT_EQ(ValueOf<std::string>(*map, "Plain"), "9");
    // ActualType="Int" has no effect here because the o prefix is bound to a different namespace.
    EXPECT_EQ(ValueOf<std::string>(*map, "Count"), "7");
    // An empty element still makes an entry, holding an empty string.
    EXPECT_EQ(ValueOf<std::string>(*map, "Empty"), "");
}

TEST(XmlHelper, FirstOfAKeyWinsAndPassedOverElementsAreWalkedInto)
{
    const auto map = XmlHelper::ReadXmlData(Section("    <Name>first</Name>\n"
                                                    "    <Name>second</Name>\n"
                                                    "    <Name>\n      <Inner>inside</Inner>\n    </Name>"),
                                            "Company");
    ASSERT_TRUE(map);
    // The third Name is passed over as a duplicate, but its child is still visited, so Inner
    // becomes an entry beside Name. The second Name adds nothing.
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(ValueOf<std::string>(*map, "Name"), "first");
    EXPECT_EQ(ValueOf<std::string>(*map, "Inner"), "inside");
}

TEST(XmlHelper, ElementsWrittenAgainstTheirNeighbourAreSkipped)
{
    struct Case {
        const char* Xml;
        std::vector<std::string> Keys;
    };
    // The node right after a start tag or after a value just read is stepped over; normally that
    // is whitespace. In the first row a follows <C> directly and is lost, b is read, d touches b
    // and is lost, e is read. In the third row the line break takes the loss, so the comment does
    // no harm and b survives.
    const Case cases[] = {
        {"<C><a>1</a><b>2</b><d>3</d><e>4</e></C>", {"b", "e"}},
        {"<C>\n<a>1</a><b>2</b>\n<d>3</d>\n</C>", {"a", "d"}},
        {"<C>\n<a>1</a>\n<!-- note --><b>2</b></C>", {"a", "b"}},
        {"<C><a/>\n<b>2</b></C>", {"b"}},
    };
    for (const Case& c : cases) {
        const auto map = XmlHelper::ReadXmlData(c.Xml, "C");
        ASSERT_TRUE(map) << c.Xml;
        std::vector<std::string> keys;
        for (const auto& [key, value] : *map)
            keys.push_back(key);
        // Sorting keeps the comparison independent of the map's iteration order; the expected
        // lists are written in ascending order.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.Keys) << c.Xml;
    }
}

TEST(XmlHelper, SectionIsTheFirstElementWithThatQualifiedName)
{
    // The prefixed section sits one level deeper and comes first, so looking up "S" must pass it
    // by: the whole written name is compared, not the local part. Of the two plain S sections the
    // first one supplies k.
    const std::string xml = "<R xmlns:x=\"urn:x\">\n<Deep>\n<x:S>\n<k>prefixed</k>\n</x:S>\n</Deep>\n"
                            "<S>\n<k>plain</k>\n</S>\n<S>\n<k>later</k>\n</S>\n</R>";
    EXPECT_EQ(ValueOf<std::string>(*XmlHelper::ReadXmlData(xml, "x:S"), "k"), "prefixed");
    EXPECT_EQ(ValueOf<std::string>(*XmlHelper::ReadXmlData(xml, "S"), "k"), "plain");
}

TEST(XmlHelper, KeyAttributeAppliesInTheSchemaNamespaceOnly)
{
    const auto map = XmlHelper::ReadXmlData(Section("    <v:Text id=\"greeting\">Hello</v:Text>\n"
                                                    "    <v:Text id=\"\">unnamed</v:Text>\n"
                                                    "    <Text id=\"farewell\">Bye</Text>"),
                                            "Company", "id");
    ASSERT_TRUE(map);
    // Three elements give two entries. The empty id falls back to the element name "Text"; the
    // last element is outside the schema namespace, so its id is ignored, it also maps to "Text",
    // and the earlier entry wins.
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(ValueOf<std::string>(*map, "greeting"), "Hello");
    EXPECT_EQ(ValueOf<std::string>(*map, "Text"), "unnamed");
}

TEST(XmlHelper, AbsentOrEmptyInputGivesNothing)
{
    // A section that exists but holds no child elements gives the same empty result as a section
    // that is not there.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Company"},
        {Section("<a>1</a>"), ""},
        {Section("<a>1</a>"), "Missing"},
        {"<R>\n<Company></Company>\n</R>", "Company"},
        {"<R>\n<Company/>\n</R>", "Company"},
        {"<R>\n<Company>\n  text only\n</Company>\n</R>", "Company"},
    };
    for (const auto& [xml, element] : cases)
        EXPECT_FALSE(XmlHelper::ReadXmlData(xml, element)) << xml << " / " << element;
    EXPECT_FALSE(XmlHelper::ReadXmlFile("/nonexistent/strings.xml", "Company"));
}

TEST(XmlHelper, AnErrorEndsTheWalkKeepingWhatWasReadAndLogsOnce)
{
    std::vector<std::string> entries;
    std::mutex lock;
    Vunel::BaseLib::Common::LogWriter::SetSink([&](const std::string& entry) {
        std::lock_guard guard(lock);
        entries.push_back(entry);
    });
    struct Case {
        std::string Xml;
        std::vector<std::string> Keys;
    };
    // Each row breaks at a different point, and the keys read before it survive. In the second row
    // b has a child element while its key is still new, so reading its value fails; a duplicate
    // key would have been walked into instead. The sixth row shows that a document type
    // declaration is refused even when the rest is well formed, and the last one uses an
    // undeclared prefix.
    const Case cases[] = {
        {Section("    <a>1</a>\n    <v:Age ActualType=\"Int\">seven</v:Age>\n    <b>2</b>"), {"a"}},
        {Section("    <a>1</a>\n    <b>\n      <c>3</c>\n    </b>\n    <d>4</d>"), {"a"}},
        {Section("    <a>1</a>\n    <b>&unknown;</b>\n    <d>4</d>"), {"a"}},
        {"<R>\n<Company>\n<a>1</a>\n<b>2</b>\n<c>3", {"a", "b"}},
        {"<R>\n<Company>\n<a>1</a>\n</Company>\n<broken", {"a"}}, // the error lies after the section
        {"<!DOCTYPE R [<!ENTITY e \"x\">]>\n<R>\n<Company>\n<a>&e;</a>\n</Company>\n</R>", {}},
        {"<R>\n<x:Company>\n<a>1</a>\n</x:Company>\n</R>", {}},
    };
    // Matched to cases by index. Index 4 expects no log because reading stops at the end of the
    // section and does not reach the broken tag.
    const size_t expectedLogs[] = {1, 1, 1, 1, 0, 1, 1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        entries.clear();
        const auto map = XmlHelper::ReadXmlData(cases[i].Xml, i == 6 ? "x:Company" : "Company");
        std::vector<std::string> keys;
        // An absent map counts as no keys, which is what the last two rows expect.
        if (map) {
            for (const auto& [key, value] : *map)
                keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, cases[i].Keys) << cases[i].Xml;
        EXPECT_EQ(entries.size(), expectedLogs[i]) << cases[i].Xml;
        if (!entries.empty()) {
            EXPECT_TRUE(entries[0].starts_with("XmlException: ")) << entries[0];
        }
    }
    // The sink holds references to entries and lock, so it must be replaced before these locals go
    // out of scope.
    Vunel::BaseLib::Common::LogWriter::SetSink({});
}

namespace {

struct ReadOutcome {
    bool Done = false;
    bool OnFrameLoop = false;
    std::optional<XmlValueMap> Result;
};

// Takes the read task by value so that the coroutine frame owns it while suspended. The outcome is
// a plain pointer and must stay valid until Done is set.
Engine::Task<void> AwaitRead(Engine::Task<std::optional<XmlValueMap>> read, ReadOutcome* outcome)
{
    outcome->Result = co_await std::move(read);
    outcome->OnFrameLoop = Engine::MainThread::IsMainThread();
    // Set last, so a caller that sees Done can rely on the other two fields.
    outcome->Done = true;
}

} // namespace

TEST(XmlHelper, RunReadParsesOnAWorkerAndCompletesOnTheFrameLoop)
{
    std::vector<bool> loggedFromWorker;
    Vunel::BaseLib::Common::LogWriter::SetSink(
        [&](const std::string&) { loggedFromWorker.push_back(Engine::ThreadPool::IsWorkerThread()); });

    ReadOutcome blank;
    Engine::Tasks::Run(AwaitRead(XmlHelper::RunReadXMLData(" \n", "Company", ""), &blank));
    EXPECT_TRUE(blank.Done); // at once, on this thread
    EXPECT_FALSE(blank.Result);

    ReadOutcome read;
    // The value "x" is not an Int, so this read logs one error. That log entry reveals which
    // thread did the parsing, while the entry for a is still returned.
    Engine::Tasks::Run(AwaitRead(
        XmlHelper::RunReadXMLData(Section("    <a>1</a>\n    <v:Age ActualType=\"Int\">x</v:Age>"), "Company", ""),
        &read));
    // Completion has to wait for the frame loop, which has not been pumped yet, so this holds
    // however quickly the worker finishes.
    EXPECT_FALSE(read.Done);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return read.Done; }));
    EXPECT_TRUE(read.OnFrameLoop);
    ASSERT_TRUE(read.Result);
    EXPECT_EQ(ValueOf<std::string>(*read.Result, "a"), "1");
    EXPECT_EQ(loggedFromWorker, std::vector<bool>{true});
    Vunel::BaseLib::Common::LogWriter::SetSink({});
}
