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

TEST(Json, RefusesMalformedTextWithAnOffset) {
    const char* cases[] = {
        "", "{", "[1,]", "{\"a\":1,}", "{a:1}", "01", "1.", "-", "1e", "\"tab\tinside\"", "\"\\x\"",
        "\"\\u12\"", "tru", "[1] 2", "nul", "{\"a\" 1}", "1e999", "// comment\n1",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
    const std::string deep(100000, '[');
    EXPECT_FALSE(JsonValue::Parse(deep));
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(JsonValue::Parse(fine));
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
