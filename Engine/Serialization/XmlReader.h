#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class XmlNodeType { None, Element, EndElement, Text, CData, Whitespace, Comment, ProcessingInstruction };

// A forward-only reader over an XML text, node by node in document order, in the manner of a pull
// parser: start tags, end tags, text, CDATA, white space, comments and processing instructions are
// each one node, and an empty element (<a/> or <a></a>) has no end-tag node.
//
// Safety: a document with a DOCTYPE is refused, so no DTD is read and no entity is declared; only
// the five predefined entities and character references are expanded, any other reference is an
// error. Errors are raised (XmlException) when the reader reaches them, so the nodes before a
// malformed part stay readable, as with a streaming parser. Namespace prefixes are resolved;
// an undeclared prefix is an error.
class XmlReader {
public:
    explicit XmlReader(std::string_view text);
    ~XmlReader();
    XmlReader(XmlReader&&) noexcept;
    XmlReader& operator=(XmlReader&&) noexcept;

    // Moves to the next node; false at the end of the document (or of the subtree).
    bool Read();
    bool IsEof() const;

    XmlNodeType GetNodeType() const;
    const std::string& GetName() const;         // qualified name of an element ("p:item")
    const std::string& GetLocalName() const;    // "item"
    const std::string& GetNamespaceUri() const; // "" outside any namespace
    const std::string& GetValue() const;        // text of a text-like node, entities expanded
    bool IsEmptyElement() const;
    // An attribute of the current element by its qualified name, entities expanded.
    std::optional<std::string> GetAttribute(std::string_view qualifiedName) const;

    // Reads on to the next element whose qualified name is `qualifiedName`; false when none.
    bool ReadToFollowing(std::string_view qualifiedName);

    // A reader over the current element and its content only, positioned before the element:
    // its first Read lands on the element, and it ends after the element's end tag. This reader
    // is not moved.
    XmlReader ReadSubtree() const;

    // On an element: its text and CDATA content joined (comments and processing instructions
    // skipped). Throws when the element holds elements. Leaves the reader on the node after the
    // element's end tag.
    std::string ReadElementContentAsString();

    struct Node;
    struct Document;

private:
    XmlReader(std::shared_ptr<const Document> document, size_t begin, size_t end);
    const Node& Current() const;

    std::shared_ptr<const Document> m_Document;
    size_t m_Begin = 0;
    size_t m_End = 0;        // one past the last node of the range
    size_t m_Position = 0;   // m_Begin - 1 (as npos-wrapped) before the first Read
    bool m_Started = false;
};

} // namespace Engine
