/*
 * Checks the text-to-value conversions from two sides: one test feeds accepted spellings and
 * compares the parsed value, the other feeds near misses and expects XmlException. The converters
 * are called without an object, so no check depends on an earlier one.
 */
#include "Engine/Serialization/XmlConvert.h"

#include "Engine/Serialization/XmlException.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

TEST(XmlConvert, AcceptsTheSchemaLexicalForms)
{
    EXPECT_TRUE(XmlConvert::ToBoolean(" 1\n"));
    EXPECT_FALSE(XmlConvert::ToBoolean("false"));
    EXPECT_EQ(XmlConvert::ToInt32("+42"), 42);
    EXPECT_EQ(XmlConvert::ToInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(XmlConvert::ToInt32("\t007 "), 7);
    EXPECT_EQ(XmlConvert::ToSingle("1.5e3"), 1500.0f);
    EXPECT_EQ(XmlConvert::ToSingle(".5"), 0.5f);
    EXPECT_EQ(XmlConvert::ToSingle("3."), 3.0f);
    // Negative zero compares equal to 0.0f, so the sign bit has to be tested directly.
    EXPECT_TRUE(std::signbit(XmlConvert::ToSingle("-0")));
    // Underflow is accepted and gives zero, while overflow such as 1e39 is refused in the next
    // test.
    EXPECT_EQ(XmlConvert::ToSingle("1e-60"), 0.0f);
    EXPECT_EQ(XmlConvert::ToSingle("-INF"), -INFINITY);
    EXPECT_TRUE(std::isnan(XmlConvert::ToSingle("NaN")));
    EXPECT_EQ(XmlConvert::ToDateTime("2024-02-29T23:59:59Z"),
              (XmlDateTime{2024, 2, 29, 23, 59, 59, 0, XmlDateTime::ZoneKind::Utc, 0}));
    // Of the nine fraction digits seven are kept and the rest cut, not rounded: 0.123456789 s
    // gives 1234567, not 1234568. The offset is in minutes, so -14:00 becomes -840.
    EXPECT_EQ(XmlConvert::ToDateTime("0001-01-01T00:00:00.123456789-14:00"),
              (XmlDateTime{1, 1, 1, 0, 0, 0, 1234567, XmlDateTime::ZoneKind::Offset, -840}));
}

TEST(XmlConvert, RefusesTextThatDoesNotFit)
{
    for (const char* text : {"", "yes", "True", "2", "1 0"})
        EXPECT_THROW(XmlConvert::ToBoolean(text), XmlException) << text;
    for (const char* text : {"", "seven", "2147483648", "1.0", "+-1", "--1", "0x10", "1 2", "+"})
        EXPECT_THROW(XmlConvert::ToInt32(text), XmlException) << text;
    for (const char* text : {"", "inf", "nan", "+INF", "1e", "e5", ".", "0x1p3", "1e39", "1,5", "1.5f"})
        EXPECT_THROW(XmlConvert::ToSingle(text), XmlException) << text;
    for (const char* text : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01", "2024-01-01T24:00:00",
                             "24-01-01T00:00:00", "0000-01-01T00:00:00", "2024-01-01T00:00:00.", "2024-01-01T00:00:00+15:00",
                             "2024-01-01T00:00:00Zjunk", "12024-01-01T00:00:00"})
        EXPECT_THROW(XmlConvert::ToDateTime(text), XmlException) << text;
}
