#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Serialization/XmlReader.h"

namespace Engine {

// The node stream an XmlReader walks: the document flattened in order, made once by the parser
// (Backends/PugixmlParser.h) and shared by every reader over it. For XmlReader and its parser.

inline constexpr std::size_t c_XmlUnclosed = std::numeric_limits<std::size_t>::max();

struct XmlReader::Node {
    XmlNodeType Type = XmlNodeType::None;
    std::string Name, LocalName, NamespaceUri, Value;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::size_t After = c_XmlUnclosed; // elements: the node after the end tag; unclosed: c_XmlUnclosed
    std::string Error;                 // reaching this node raises it
};

struct XmlReader::Document {
    std::vector<Node> Nodes; // ends with an error node when the text is not acceptable
};

} // namespace Engine
