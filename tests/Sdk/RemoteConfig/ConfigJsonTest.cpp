/*
 * Pins down which texts the parser accepts and how it hands values back. One test runs a table of
 * texts through ConfigJson::Parse and looks only at acceptance and the error text; the other
 * parses a single object and reads its members through Find and the typed getters. The two tests
 * share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "Sdk/RemoteConfig/ConfigJson.h"

using Sdk::ConfigJson;

TEST(ConfigJson, AcceptsStrictJsonOnly) {
    // Exactly c_MaxDepth nested arrays must pass and one more pair around them must fail, so the
    // table holds both sides of the limit.
    const std::string deep = std::string(ConfigJson::c_MaxDepth, '[') + std::string(ConfigJson::c_MaxDepth, ']');
    const std::string tooDeep = "[" + deep + "]";
    struct Case {
        std::string Text;
        bool Valid;
    };
    const Case cases[] = {
        {R"({"a": [1, -2.5e3, true, false, null, "x"], "b": {}})", true},
        {" \t\r\n 0 ", true},
        {R"("\u00e9\ud83d\ude00\/")", true},
        {"\"\xC3\xA9\"", true},
        {deep, true},
        {"", false},
        {"{\"a\":1,}", false},            // trailing comma
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"// x\n1", false},              // comments
        {"01", false},                   // leading zero
        {"1.", false},
        {"-", false},
        {".5", false},
        {"1e999", false},                // beyond double
        {"NaN", false},
        {"tru", false},
        {"{} {}", false},                // text after the value
        {"\"a\nb\"", false},             // raw control character
        {R"("\x")", false},
        {R"("\ud83d")", false},          // lone high surrogate
        {R"("\ude00")", false},          // lone low surrogate
        {"\"\xC0\xAF\"", false},         // overlong UTF-8
        {"\"\xED\xA0\x80\"", false},     // encoded surrogate
        {"\"\xFF\"", false},
        {"\"abc", false},
        {tooDeep, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto value = ConfigJson::Parse(c.Text, &error);
        EXPECT_EQ(value.has_value(), c.Valid) << c.Text.substr(0, 40);
        // A refusal must also say where it happened. The error text is not looked at for accepted
        // input.
        if (!c.Valid) {
            EXPECT_NE(error.find("at byte"), std::string::npos) << c.Text.substr(0, 40);
        }
    }
}

TEST(ConfigJson, KeepsValuesExactly) {
    const auto value = ConfigJson::Parse(
        R"({"big": 9007199254740993, "neg": -9223372036854775808, "whole": 3.0, "half": 2.5,
            "huge": 99999999999999999999, "text": "\u00e9\ud83d\ude00", "dup": 1, "dup": 2})");
    ASSERT_TRUE(value);
    // This is 2^53 + 1, which a double would round to 9007199254740992, so the integer must not
    // pass through a double on its way.
    EXPECT_EQ(value->Find("big")->GetInteger(), 9007199254740993LL);
    EXPECT_EQ(value->Find("neg")->GetInteger(), INT64_MIN);
    EXPECT_EQ(value->Find("whole")->GetInteger(), 3);
    EXPECT_EQ(value->Find("half")->GetInteger(), std::nullopt);
    // Twenty digits do not fit 64 bits: the integer read gives nothing, while the number read
    // still gives the nearest double.
    EXPECT_EQ(value->Find("huge")->GetInteger(), std::nullopt);
    EXPECT_DOUBLE_EQ(value->Find("huge")->GetNumber(), 1e20);
    EXPECT_EQ(value->Find("text")->GetString(), "\xC3\xA9\xF0\x9F\x98\x80");
    // Of two members with the same name, the later one wins.
    EXPECT_EQ(value->Find("dup")->GetInteger(), 2);
    EXPECT_EQ(value->Find("missing"), nullptr);
}
