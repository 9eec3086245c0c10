#pragma once

#include <memory>
#include <string_view>

#include "Engine/Serialization/XmlReader.h"

namespace Engine {

// The whole text parsed and flattened into XmlReader's node stream (XmlDocument.h). Never
// throws: a text that is not acceptable ends the stream with an error node, after the nodes
// before the fault.
std::shared_ptr<const XmlReader::Document> ParseWithPugixml(std::string_view text);

} // namespace Engine
