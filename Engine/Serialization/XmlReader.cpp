/*
 * Walks a flattened, shared list of XML nodes with a cursor limited to the range from m_Begin to
 * m_End. The constructor has the text parsed at once; Read then only moves the cursor and raises
 * the error stored on a node when it gets there. The getters look at the node under the cursor
 * through Current, so they give empty results until the first Read. ReadSubtree makes a second
 * reader over the same document with a narrower range and its own cursor.
 */
#include "Engine/Serialization/XmlReader.h"

#include "Engine/Serialization/Backends/PugixmlParser.h"
#include "Engine/Serialization/XmlDocument.h"
#include "Engine/Serialization/XmlException.h"

#include <algorithm>

namespace Engine {

// m_End reads m_Document, which is initialised first because the class declares it first; keep
// that declaration order.
XmlReader::XmlReader(std::string_view text) : m_Document(ParseWithPugixml(text)), m_End(m_Document->Nodes.size()) {}

XmlReader::XmlReader(std::shared_ptr<const Document> document, size_t begin, size_t end)
    : m_Document(std::move(document)), m_Begin(begin), m_End(end), m_Position(begin)
{
}

XmlReader::~XmlReader() = default;
XmlReader::XmlReader(XmlReader&&) noexcept = default;
XmlReader& XmlReader::operator=(XmlReader&&) noexcept = default;

const XmlReader::Node& XmlReader::Current() const
{
    // One static empty node stands in before the first Read and after the end, so the getters can
    // return references at any time.
    static const Node none;
    if (!m_Started || m_Position >= m_End)
        return none;
    return m_Document->Nodes[m_Position];
}

bool XmlReader::Read()
{
    // The first call lands on m_Begin without advancing. At the end the cursor stays at m_End, so
    // further calls keep returning false.
    if (!m_Started) {
        m_Started = true;
        m_Position = m_Begin;
    } else if (m_Position < m_End) {
        ++m_Position;
    }
    if (m_Position >= m_End)
        return false;
    const Node& node = m_Document->Nodes[m_Position];
    if (!node.Error.empty())
        throw XmlException(node.Error);
    return true;
}

bool XmlReader::IsEof() const { return m_Started && m_Position >= m_End; }
XmlNodeType XmlReader::GetNodeType() const { return Current().Type; }
const std::string& XmlReader::GetName() const { return Current().Name; }
const std::string& XmlReader::GetLocalName() const { return Current().LocalName; }
const std::string& XmlReader::GetNamespaceUri() const { return Current().NamespaceUri; }
const std::string& XmlReader::GetValue() const { return Current().Value; }

bool XmlReader::IsEmptyElement() const
{
    // A childless element gets no end-tag node, so its successor follows at once.
    const Node& node = Current();
    return node.Type == XmlNodeType::Element && node.After == m_Position + 1;
}

std::optional<std::string> XmlReader::GetAttribute(std::string_view qualifiedName) const
{
    // An attribute that is present but empty returns "", while a missing one returns nullopt.
    for (const auto& [name, value] : Current().Attributes)
        if (name == qualifiedName)
            return value;
    return std::nullopt;
}

bool XmlReader::ReadToFollowing(std::string_view qualifiedName)
{
    // Reading comes before testing, so the element the reader is already on is not considered.
    while (Read())
        if (GetNodeType() == XmlNodeType::Element && GetName() == qualifiedName)
            return true;
    return false;
}

XmlReader XmlReader::ReadSubtree() const
{
    const Node& node = Current();
    // Off an element the result is an empty range, whose first Read returns false.
    if (node.Type != XmlNodeType::Element)
        return XmlReader(m_Document, m_End, m_End);
    // An unclosed element runs to the end of the list, which keeps a closing error node within
    // reach; the minimum stops a nested subtree from leaving its parent's range.
    const size_t end = node.After == c_XmlUnclosed ? m_Document->Nodes.size() : node.After;
    return XmlReader(m_Document, m_Position, std::min(end, m_End));
}

std::string XmlReader::ReadElementContentAsString()
{
    const Node& element = Current();
    if (element.Type != XmlNodeType::Element)
        throw XmlException("ReadElementContentAsString needs the reader on an element.");
    const auto& nodes = m_Document->Nodes;
    const size_t after = element.After == c_XmlUnclosed ? nodes.size() : element.After;
    std::string content;
    // Scans with a local index, so a throw leaves the reader on the element.
    for (size_t i = m_Position + 1; i < after; ++i) {
        const Node& node = nodes[i];
        if (!node.Error.empty())
            throw XmlException(node.Error);
        if (node.Type == XmlNodeType::Element)
            throw XmlException("The element '" + element.Name + "' holds child elements; only text can be read.");
        if (node.Type == XmlNodeType::Text || node.Type == XmlNodeType::CData || node.Type == XmlNodeType::Whitespace)
            content += node.Value;
    }
    if (element.After == c_XmlUnclosed)
        throw XmlException("The element '" + element.Name + "' is not closed.");
    // With the element at 5, text at 6 and end tag at 7, the cursor becomes 8. The caller should
    // inspect that node before calling Read, which would step past it.
    m_Position = std::min(after, m_End);
    return content;
}

} // namespace Engine
