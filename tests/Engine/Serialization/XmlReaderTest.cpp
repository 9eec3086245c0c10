/*
 * Drives the pull reader over short in-memory documents and checks the nodes it reports, the text
 * it gathers and the point at which it throws. Stream drains a reader into one compact string, so
 * a whole document can be compared at once or simply run until its error appears. The other tests
 * move with ReadToFollowing and then read the element they stopped on.
 */
#include "Engine/Serialization/XmlReader.h"

#include "Engine/Serialization/XmlException.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One line per node: type letter and name or value.
std::string Stream(XmlReader& reader)
{
    std::string out;
    while (reader.Read()) {
        switch (reader.GetNodeType()) {
        // The slash marks an element that gets no separate end node, so a missing EndElement shows
        // up in the compared string.
        case XmlNodeType::Element: out += "<" + reader.GetName() + (reader.IsEmptyElement() ? "/" : "") + ">"; break;
        case XmlNodeType::EndElement: out += "</" + reader.GetName() + ">"; break;
        case XmlNodeType::Text: out += "T(" + reader.GetValue() + ")"; break;
        case XmlNodeType::CData: out += "C(" + reader.GetValue() + ")"; break;
        case XmlNodeType::Whitespace: out += "W"; break;
        case XmlNodeType::Comment: out += "#"; break;
        case XmlNodeType::ProcessingInstruction: out += "?"; break;
        case XmlNodeType::None: out += "!"; break;
        }
    }
    return out;
}

} // namespace

TEST(XmlReader, ReadsNodesInDocumentOrderWithNamespacesAndEntities)
{
    XmlReader reader("<?xml version='1.0'?><r xmlns='urn:d' xmlns:p='urn:p'>\n"
                     " <p:a k='&lt;1&#x41;&gt;'>t&amp;u&#233;<![CDATA[<c>]]></p:a><b></b><e/><!--c--><?pi x?></r>");
    ASSERT_TRUE(reader.ReadToFollowing("p:a"));
    EXPECT_EQ(reader.GetLocalName(), "a");
    EXPECT_EQ(reader.GetNamespaceUri(), "urn:p");
    EXPECT_EQ(reader.GetAttribute("k"), "<1A>");
    EXPECT_EQ(reader.GetAttribute("missing"), std::nullopt);
    // Reading the content joins text, decoded entities and CDATA into one string; &#233; becomes
    // the two UTF-8 bytes C3 A9.
    EXPECT_EQ(reader.ReadElementContentAsString(), "t&u\xC3\xA9<c>");
    EXPECT_EQ(reader.GetName(), "b"); // on the node after the end tag
    EXPECT_EQ(reader.GetNamespaceUri(), "urn:d");

    XmlReader whole("<r>\n <a>x</a><b></b><e/><!--c--><?pi x?></r>");
    // An element written as <b></b> is reported like <e/>: flagged empty, with no end node after
    // it.
    EXPECT_EQ(Stream(whole), "<r>W<a>T(x)</a><b/><e/>#?</r>");
}

TEST(XmlReader, SubtreeCoversOneElement)
{
    XmlReader reader("<r><s><a>1</a></s><t/></r>");
    ASSERT_TRUE(reader.ReadToFollowing("s"));
    XmlReader section = reader.ReadSubtree();
    EXPECT_EQ(Stream(section), "<s><a>T(1)</a></s>");
    EXPECT_TRUE(section.IsEof());
    // Draining the subtree reader leaves the outer reader where it was, on the start of s.
    EXPECT_EQ(reader.GetName(), "s");
}

TEST(XmlReader, RefusesDtdsUnknownEntitiesAndUndeclaredPrefixes)
{
    const char* documents[] = {
        "<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>",
        "<?xml version='1.0'?><!DOCTYPE r SYSTEM 'file:///etc/passwd'><r/>",
        "<!DOCTYPE r [<!ENTITY a '&#38;a;&#38;a;'><!ENTITY b '&a;&a;'>]><r>&b;</r>",
        "<r>&ext;</r>",
        "<r a='&ext;'/>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r>& </r>",
        "<q:r/>",
        "<r q:a='1'/>",
    };
    for (const char* text : documents) {
        // Errors are raised while reading, so Stream has to pull nodes until the faulty one is
        // reached.
        XmlReader reader(text);
        EXPECT_THROW(Stream(reader), XmlException) << text;
    }
}

TEST(XmlReader, ErrorsSurfaceWhereTheyAreReached)
{
    XmlReader reader("<r>\n<a>1</a>\n<b>2</x>");
    ASSERT_TRUE(reader.ReadToFollowing("a"));
    EXPECT_EQ(reader.ReadElementContentAsString(), "1");
    ASSERT_TRUE(reader.ReadToFollowing("b"));
    // The wrong end tag is met only here, after the earlier element a was read normally.
    EXPECT_THROW(reader.ReadElementContentAsString(), XmlException);

    XmlReader nested("<r><a><b/></a></r>");
    ASSERT_TRUE(nested.ReadToFollowing("a"));
    EXPECT_THROW(nested.ReadElementContentAsString(), XmlException);

    XmlReader empty("");
    EXPECT_THROW(empty.Read(), XmlException);
}

TEST(XmlReader, DeepNestingDoesNotExhaustTheStack)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    // The tags are never closed, so all 200000 starts are delivered before the end of input raises
    // the exception.
    XmlReader reader(deep);
    size_t elements = 0;
    EXPECT_THROW(
        {
            while (reader.Read())
                ++elements;
        },
        XmlException);
    EXPECT_EQ(elements, 200000u);
}
