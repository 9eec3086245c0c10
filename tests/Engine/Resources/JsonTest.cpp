#include <gtest/gtest.h>

#include <string>

#include "Engine/Resources/Json.h"

namespace {

using Engine::JsonValue;

TEST(Json, ParsesDocumentsAndDumpsThemBackToEqualValues) {
    const std::string text =
        "\xEF\xBB\xBF { \"name\": \"fuse\\n\\u00e9\\ud83d\\ude00\", \"level\": 12, \"ratio\": -0.25e1,"
        " \"tiny\": 1e-400, \"flags\": [true, false, null], \"nested\": {\"a\": {}}, \"level\": 13 }";
    const auto doc = JsonValue::Parse(text);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["name"].AsString(), "fuse\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ((*doc)["level"].AsInt(), 13);  // a repeated key replaces the earlier value
    EXPECT_EQ(doc->Size(), 6u);               // ...in its first position
    EXPECT_DOUBLE_EQ((*doc)["ratio"].AsNumber(), -2.5);
    EXPECT_DOUBLE_EQ((*doc)["tiny"].AsNumber(), 0.0);
    EXPECT_TRUE((*doc)["flags"][2].IsNull());
    EXPECT_TRUE((*doc)["nested"]["a"].IsObject());
    // Absent keys, wrong types and out-of-range indices read as fallbacks.
    EXPECT_EQ((*doc)["missing"]["deeper"].AsInt(7), 7);
    EXPECT_EQ((*doc)["ratio"].AsInt(7), 7);  // not whole
    EXPECT_EQ((*doc)["flags"][9].AsBool(true), true);

    const auto again = JsonValue::Parse(doc->Dump());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *doc);
}

TEST(Json, NegativeZeroReadsAsZeroSoWhatDumpWritesReadsBackTheSame) {
    const auto doc = JsonValue::Parse("[-0, -0.0, -0e5]");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Dump(), "[0,0,0]");
}

TEST(Json, RefusesMalformedTextWithAnOffset) {
    const char* cases[] = {
        "", "{", "[1,]", "{\"a\":1,}", "{a:1}", "01", "1.", "-", "1e", "\"tab\tinside\"", "\"\\x\"",
        "\"\\u12\"", "tru", "[1] 2", "nul", "{\"a\" 1}", "1e999", "// comment\n1",
        // Not UTF-8: a stray byte, a cut sequence, a lone surrogate.
        "\"\xFF\"", "[\"caf\xC3\"]", "\"\\ud800\"",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
    // The error goes to the log: it says where, never what the text held there.
    std::string error;
    EXPECT_FALSE(JsonValue::Parse("{\"password\": \"hunter2\x01\"}", &error));
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
    const std::string deep(100000, '[');
    EXPECT_FALSE(JsonValue::Parse(deep));
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(JsonValue::Parse(fine));
    // 128 levels below the top one: 129 open brackets read, 130 do not, and the error points at
    // the one too many.
    EXPECT_TRUE(JsonValue::Parse(std::string(129, '[') + std::string(129, ']')));
    std::string error;
    EXPECT_FALSE(JsonValue::Parse(std::string(130, '[') + std::string(130, ']'), &error));
    EXPECT_NE(error.find("offset 129"), std::string::npos) << error;
}

TEST(Json, BuildsAndEscapesOnDump) {
    JsonValue event;
    event.Set("state", "Playing");
    event.Set("frame", 42);
    event.Set("text", std::string("a\"b\\c\x01"));
    event.Set("frame", 43);
    event.Set("list", JsonValue::MakeArray()).Add(1.5);
    EXPECT_EQ(event.Dump(), R"({"state":"Playing","frame":43,"text":"a\"b\\c\u0001","list":[1.5]})");
}

}  // namespace
