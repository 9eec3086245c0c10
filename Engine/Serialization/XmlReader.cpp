#include "Engine/Serialization/XmlReader.h"

#include "Engine/Serialization/XmlException.h"

#include <pugixml.hpp>

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Engine {

namespace {
constexpr size_t c_Unclosed = std::numeric_limits<size_t>::max();
const std::string c_XmlNamespace = "http://www.w3.org/XML/1998/namespace";
const std::string c_Empty;
} // namespace

struct XmlReader::Node {
    XmlNodeType Type = XmlNodeType::None;
    std::string Name, LocalName, NamespaceUri, Value;
    std::vector<std::pair<std::string, std::string>> Attributes;
    size_t After = c_Unclosed; // elements: the node after the end tag; unclosed: c_Unclosed
    std::string Error;         // reaching this node raises it
};

struct XmlReader::Document {
    std::vector<Node> Nodes; // ends with an error node when the text is not acceptable
};

namespace {

using Node = XmlReader::Node;

void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Expands the predefined entities and character references. pugixml leaves unknown references
// as they stand; here they are errors, since without a DTD no other entity can exist.
bool DecodeReferences(std::string_view raw, std::string& out, std::string& error)
{
    out.clear();
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const size_t end = raw.find(';', i + 1);
        if (end == std::string_view::npos || end - i > 12) {
            error = "an '&' that does not start a reference";
            return false;
        }
        const std::string_view name = raw.substr(i + 1, end - i - 1);
        if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "amp") out += '&';
        else if (name == "apos") out += '\'';
        else if (name == "quot") out += '"';
        else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                std::uint32_t d;
                if (c >= '0' && c <= '9') d = static_cast<std::uint32_t>(c - '0');
                else if (hex && c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
                else if (hex && c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
                else { ok = false; break; }
                code = code * (hex ? 16 : 10) + d;
                if (code > 0x10FFFF) { ok = false; break; }
            }
            if (!ok || !IsXmlChar(code)) {
                error = "an invalid character reference '&" + std::string(name) + ";'";
                return false;
            }
            AppendUtf8(out, code);
        } else {
            error = "a reference to the undeclared entity '" + std::string(name) + "'";
            return false;
        }
        i = end;
    }
    return true;
}

bool IsWhitespace(std::string_view s)
{
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

std::pair<std::string_view, std::string_view> SplitName(std::string_view name)
{
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

// Flattens the parsed tree into the node stream, iteratively (deep nesting must not overflow the
// stack), resolving namespaces through a scope stack.
class Flattener {
public:
    Flattener(std::vector<Node>& nodes, std::unordered_set<const void*> unclosed)
        : m_Nodes(nodes), m_Unclosed(std::move(unclosed))
    {
    }

    // False when an error node was emitted; the stream ends there.
    bool Run(const pugi::xml_document& document)
    {
        struct Frame {
            pugi::xml_node Element;
            size_t Index;
            std::vector<std::string> Declared;
        };
        std::vector<Frame> stack;
        pugi::xml_node next = document.first_child();
        for (;;) {
            if (!next) {
                if (stack.empty())
                    return true;
                Frame& frame = stack.back();
                if (frame.Element.first_child() && !m_Unclosed.count(frame.Element.internal_object())) {
                    Node end;
                    end.Type = XmlNodeType::EndElement;
                    end.Name = m_Nodes[frame.Index].Name;
                    end.LocalName = m_Nodes[frame.Index].LocalName;
                    end.NamespaceUri = m_Nodes[frame.Index].NamespaceUri;
                    m_Nodes.push_back(std::move(end));
                    m_Nodes[frame.Index].After = m_Nodes.size();
                } else if (!frame.Element.first_child()) {
                    m_Nodes[frame.Index].After = frame.Index + 1;
                }
                for (const auto& prefix : frame.Declared)
                    m_Scopes[prefix].pop_back();
                next = frame.Element.next_sibling();
                stack.pop_back();
                continue;
            }
            const pugi::xml_node current = next;
            next = current.next_sibling();
            switch (current.type()) {
            case pugi::node_element: {
                std::vector<std::string> declared;
                if (!AddElement(current, declared))
                    return false;
                stack.push_back({current, m_Nodes.size() - 1, std::move(declared)});
                next = current.first_child();
                break;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata: {
                Node text;
                const std::string_view raw = current.value();
                if (current.type() == pugi::node_cdata) {
                    text.Type = XmlNodeType::CData;
                    text.Value = raw;
                } else {
                    std::string error;
                    if (!DecodeReferences(raw, text.Value, error))
                        return Fail("The text holds " + error + ".");
                    text.Type = IsWhitespace(raw) ? XmlNodeType::Whitespace : XmlNodeType::Text;
                }
                m_Nodes.push_back(std::move(text));
                break;
            }
            case pugi::node_comment:
            case pugi::node_pi: {
                Node other;
                other.Type = current.type() == pugi::node_comment ? XmlNodeType::Comment
                                                                  : XmlNodeType::ProcessingInstruction;
                other.Name = current.name();
                other.Value = current.value();
                m_Nodes.push_back(std::move(other));
                break;
            }
            case pugi::node_doctype:
                return Fail("A DOCTYPE is not allowed: DTD processing is disabled.");
            default:
                break; // the XML declaration
            }
        }
    }

    bool Fail(std::string message)
    {
        Node error;
        error.Error = std::move(message);
        m_Nodes.push_back(std::move(error));
        return false;
    }

private:
    bool AddElement(const pugi::xml_node& element, std::vector<std::string>& declared)
    {
        Node node;
        node.Type = XmlNodeType::Element;
        node.Name = element.name();
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            std::string value, error;
            if (!DecodeReferences(attribute.value(), value, error))
                return Fail("The attribute '" + std::string(attribute.name()) + "' holds " + error + ".");
            const std::string_view name = attribute.name();
            if (name == "xmlns" || name.starts_with("xmlns:")) {
                const std::string prefix(name == "xmlns" ? std::string_view{} : name.substr(6));
                m_Scopes[prefix].push_back(value);
                declared.push_back(prefix);
            }
            node.Attributes.emplace_back(name, std::move(value));
        }
        const auto [prefix, local] = SplitName(node.Name);
        node.LocalName = local;
        const std::string* uri = Lookup(std::string(prefix));
        if (!uri)
            return Fail("'" + std::string(prefix) + "' is an undeclared namespace prefix.");
        node.NamespaceUri = *uri;
        for (const auto& [name, value] : node.Attributes) {
            const auto [attributePrefix, attributeLocal] = SplitName(name);
            if (!attributePrefix.empty() && attributePrefix != "xmlns" && !Lookup(std::string(attributePrefix)))
                return Fail("'" + std::string(attributePrefix) + "' is an undeclared namespace prefix.");
        }
        m_Nodes.push_back(std::move(node));
        return true;
    }

    // The URI bound to a prefix ("" for the default namespace), or null when undeclared.
    const std::string* Lookup(const std::string& prefix) const
    {
        if (prefix == "xml")
            return &c_XmlNamespace;
        const auto it = m_Scopes.find(prefix);
        if (it != m_Scopes.end() && !it->second.empty())
            return &it->second.back();
        return prefix.empty() ? &c_Empty : nullptr;
    }

    std::vector<Node>& m_Nodes;
    std::unordered_set<const void*> m_Unclosed;
    std::unordered_map<std::string, std::vector<std::string>> m_Scopes;
};

std::shared_ptr<const XmlReader::Document> Parse(std::string_view text)
{
    auto document = std::make_shared<XmlReader::Document>();
    pugi::xml_document tree;
    // Escapes stay raw (DecodeReferences); white-space text is kept, as the node walk counts it.
    constexpr unsigned flags = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol | pugi::parse_pi
        | pugi::parse_comments | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result = tree.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);

    // After a parse error the partial tree is kept. The elements still open at the error are the
    // last element at each depth of the tree's right edge; their content is incomplete.
    std::unordered_set<const void*> unclosed;
    if (!result) {
        for (pugi::xml_node n = tree.last_child(); n && n.type() == pugi::node_element; n = n.last_child())
            unclosed.insert(n.internal_object());
    }
    Flattener flattener(document->Nodes, std::move(unclosed));
    if (flattener.Run(tree) && !result) {
        flattener.Fail(std::string("The XML is malformed: ") + result.description() + " at offset "
                       + std::to_string(result.offset) + ".");
    }
    return document;
}

} // namespace

XmlReader::XmlReader(std::string_view text) : m_Document(Parse(text)), m_End(m_Document->Nodes.size()) {}

XmlReader::XmlReader(std::shared_ptr<const Document> document, size_t begin, size_t end)
    : m_Document(std::move(document)), m_Begin(begin), m_End(end), m_Position(begin)
{
}

XmlReader::~XmlReader() = default;
XmlReader::XmlReader(XmlReader&&) noexcept = default;
XmlReader& XmlReader::operator=(XmlReader&&) noexcept = default;

const XmlReader::Node& XmlReader::Current() const
{
    static const Node none;
    if (!m_Started || m_Position >= m_End)
        return none;
    return m_Document->Nodes[m_Position];
}

bool XmlReader::Read()
{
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
    for (const auto& [name, value] : Current().Attributes)
        if (name == qualifiedName)
            return value;
    return std::nullopt;
}

bool XmlReader::ReadToFollowing(std::string_view qualifiedName)
{
    while (Read())
        if (GetNodeType() == XmlNodeType::Element && GetName() == qualifiedName)
            return true;
    return false;
}

XmlReader XmlReader::ReadSubtree() const
{
    const Node& node = Current();
    if (node.Type != XmlNodeType::Element)
        return XmlReader(m_Document, m_End, m_End);
    const size_t end = node.After == c_Unclosed ? m_Document->Nodes.size() : node.After;
    return XmlReader(m_Document, m_Position, std::min(end, m_End));
}

std::string XmlReader::ReadElementContentAsString()
{
    const Node& element = Current();
    if (element.Type != XmlNodeType::Element)
        throw XmlException("ReadElementContentAsString needs the reader on an element.");
    const auto& nodes = m_Document->Nodes;
    const size_t after = element.After == c_Unclosed ? nodes.size() : element.After;
    std::string content;
    for (size_t i = m_Position + 1; i < after; ++i) {
        const Node& node = nodes[i];
        if (!node.Error.empty())
            throw XmlException(node.Error);
        if (node.Type == XmlNodeType::Element)
            throw XmlException("The element '" + element.Name + "' holds child elements; only text can be read.");
        if (node.Type == XmlNodeType::Text || node.Type == XmlNodeType::CData || node.Type == XmlNodeType::Whitespace)
            content += node.Value;
    }
    if (element.After == c_Unclosed)
        throw XmlException("The element '" + element.Name + "' is not closed.");
    m_Position = std::min(after, m_End);
    return content;
}

} // namespace Engine
