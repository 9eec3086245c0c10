#pragma once

#include "Engine/Core/Task.h"
#include "BaseLib/Common/XmlValueMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class XmlReader;
}

namespace Vunel::BaseLib::Common {

// Turns one section of an XML text into a table from key to value, in element order.
//
// The section is the first element, at any depth, whose qualified name is the element name asked
// for. Each element inside it gives one entry keyed by its local name; the first of a key wins.
// An element in the c_VunelXMLSchema namespace whose ActualType attribute names Boolean,
// DateTime, Float, Int or String (any case) is read as that type; anything else is text.
//
// The walk looks at every second node after a value it has read and skips the node right after
// the section's start tag, so an element written directly against the previous one (no white
// space or other node between) is not read. The resources put each element on a line of its own.
//
// Errors (malformed XML, an element holding elements, a value that does not fit its type) end
// the walk: the error goes to the error log and the entries read before it are returned.
// Documents with a DOCTYPE are refused.
class XmlHelper {
public:
    static constexpr std::string_view c_VunelXMLSchema = "https://schema.vunel.com/Data/XML/Schema";
    static constexpr std::string_view c_ActualType_Key = "ActualType";
    static constexpr std::string_view c_ActualType_Boolean = "Boolean";
    static constexpr std::string_view c_ActualType_DateTime = "DateTime";
    static constexpr std::string_view c_ActualType_Float = "Float";
    static constexpr std::string_view c_ActualType_Int = "Int";
    static constexpr std::string_view c_ActualType_String = "String";

    // Reads on a worker thread and completes on the frame loop (at its next drain of posted
    // actions) with the table or nullopt; an error that escapes the read is raised to the awaiter.
    // When the text or element name is not valid text it completes at once, on the calling
    // thread, with nullopt.
    static Engine::Task<std::optional<XmlValueMap>> RunReadXMLData(std::string xmlData, std::string elementName,
                                                                   std::string keyTag);

    // The table, or nullopt when the text or element name is empty, the section is missing or
    // empty, or nothing could be read. keyTag: an attribute whose non-empty value replaces the key
    // of elements in the schema namespace; empty for none.
    static std::optional<XmlValueMap> ReadXmlData(std::string_view xmlData, std::string_view elementName,
                                                  std::string_view keyTag = {});

    // The same for a file; nullopt when the path is empty or the file does not exist.
    static std::optional<XmlValueMap> ReadXmlFile(const std::string& xmlPath, std::string_view elementName,
                                                  std::string_view keyTag = {});

private:
    static std::optional<XmlValueMap> ReadXmlData(Engine::XmlReader& reader, std::string_view elementName,
                                                  std::string_view keyTag);
    static std::string GetElementKey(const Engine::XmlReader& reader, std::string_view keyTag);
    static XmlValue ResolveElementContent(Engine::XmlReader& reader);
};

} // namespace Vunel::BaseLib::Common
