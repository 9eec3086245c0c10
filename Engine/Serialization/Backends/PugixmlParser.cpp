// XmlReader's parser on pugixml: the text parsed into a tree in one pass, then flattened into the
// node stream the reader walks, iteratively (deep nesting cannot overflow the stack), with
// namespaces resolved through a scope stack. Limits: UTF-8 text; a DOCTYPE is refused, so no DTD
// is read and no entity declared; only the five predefined entities and character references
// expand, any other reference is an error; after a parse error the nodes before it stay readable.
// Depends on pugixml.
#include "Engine/Serialization/Backends/PugixmlParser.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Engine/Serialization/XmlDocument.h"

namespace Engine {

namespace {

const std::string c_XmlNamespace = "http://www.w3.org/XML/1998/namespace";
const std::string c_Empty;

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

} // namespace

std::shared_ptr<const XmlReader::Document> ParseWithPugixml(std::string_view text)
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

} // namespace Engine
