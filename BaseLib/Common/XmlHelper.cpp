/*
 * Reads one section of an XML text or file into a map of typed values. Both public readers check
 * their arguments, build an XmlReader and hand it to the private ReadXmlData, which walks the
 * section, asks GetElementKey for each element's key and ResolveElementContent for its value.
 * Errors are caught at two levels: inside the walk, where the entries gathered so far survive, and
 * around it, where a failure to open or set up the input gives nullopt.
 */
#include "BaseLib/Common/XmlHelper.h"

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"

#include "Engine/Serialization/XmlException.h"
#include "Engine/Serialization/XmlReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Vunel::BaseLib::Common {

using Engine::XmlNodeType;
using Engine::XmlReader;
namespace XmlConvert = Engine::XmlConvert;

namespace {

// Called from the parsing worker; the log writer is thread-safe.
void WriteError(const std::exception& error)
{
    LogWriter::Write(std::string("XmlException: ") + error.what());
}

} // namespace

std::optional<XmlValueMap> XmlHelper::ReadXmlData(std::string_view xmlData, std::string_view elementName,
                                                  std::string_view keyTag)
{
    if (xmlData.empty() || elementName.empty())
        return std::nullopt;
    try {
        XmlReader reader(xmlData);
        return ReadXmlData(reader, elementName, keyTag);
    } catch (const std::exception& error) {
        WriteError(error);
        return std::nullopt;
    }
}

std::optional<XmlValueMap> XmlHelper::ReadXmlFile(const std::string& xmlPath, std::string_view elementName,
                                                  std::string_view keyTag)
{
    if (xmlPath.empty() || elementName.empty())
        return std::nullopt;
    std::error_code ignored;
    // With the error code a failed query counts as false instead of throwing, so a missing file or
    // a directory gives nullopt without a log entry.
    if (!std::filesystem::is_regular_file(xmlPath, ignored))
        return std::nullopt;
    try {
        std::ifstream in(xmlPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests the file stream, not the text stream, so a file that could not be opened ends up
        // in the catch below.
        if (!in)
            throw std::runtime_error("cannot read " + xmlPath);
        XmlReader reader(text.str());
        return ReadXmlData(reader, elementName, keyTag);
    } catch (const std::exception& error) {
        WriteError(error);
        return std::nullopt;
    }
}

std::optional<XmlValueMap> XmlHelper::ReadXmlData(XmlReader& reader, std::string_view elementName,
                                                  std::string_view keyTag)
{
    // Declared outside the try so that entries added before an error are still there after the
    // catch.
    XmlValueMap map;
    try {
        if (!reader.ReadToFollowing(elementName))
            return std::nullopt;
        XmlReader section = reader.ReadSubtree();
        // Onto the section's start tag, then one node on: that node itself is never looked at.
        section.Read();
        section.Read();
        // In "<s>\n<a>1</a>\n<b>2</b>\n</s>" the two reads above stop on the first line break and
        // this one reaches a. Reading its value leaves the reader on the next line break, so the
        // following Read lands on b.
        while (section.Read()) {
            if (section.GetNodeType() != XmlNodeType::Element)
                continue;
            std::string key = GetElementKey(section, keyTag);
            // Passed over without reading its content: the walk goes on inside it.
            if (key.empty() || map.contains(key))
                continue;
            // Leaves the reader on the node after the end tag, which the next Read steps over.
            XmlValue value = ResolveElementContent(section);
            // Reached only when the value was read and converted, so a failing element leaves no
            // entry.
            map.emplace(std::move(key), std::move(value));
        }
    } catch (const std::exception& error) {
        WriteError(error);
    }
    if (map.empty())
        return std::nullopt;
    return map;
}

std::string XmlHelper::GetElementKey(const XmlReader& reader, std::string_view keyTag)
{
    if (!keyTag.empty() && reader.GetNamespaceUri() == c_VunelXMLSchema) {
        // With keyTag "id", an element item with id="a" is keyed "a"; if the attribute is absent
        // or empty, the key is "item".
        if (auto key = reader.GetAttribute(keyTag); key && !key->empty())
            return *key;
    }
    return reader.GetLocalName();
}

XmlValue XmlHelper::ResolveElementContent(XmlReader& reader)
{
    if (reader.GetLocalName().empty() || reader.GetNamespaceUri() != c_VunelXMLSchema)
        return reader.ReadElementContentAsString();
    // The attribute must be fetched before the content, because reading the content moves the
    // reader off the element.
    const std::optional<std::string> type = reader.GetAttribute(c_ActualType_Key);
    if (type) {
        // Each branch fixes which alternative the variant holds: "int" with the content 12 gives
        // the 32-bit integer 12, not the text.
        if (StringEx::EqualsIgnoreCase(*type, c_ActualType_Boolean))
            return XmlConvert::ToBoolean(reader.ReadElementContentAsString());
        if (StringEx::EqualsIgnoreCase(*type, c_ActualType_DateTime))
            return XmlConvert::ToDateTime(reader.ReadElementContentAsString());
        if (StringEx::EqualsIgnoreCase(*type, c_ActualType_Float))
            return XmlConvert::ToSingle(reader.ReadElementContentAsString());
        if (StringEx::EqualsIgnoreCase(*type, c_ActualType_Int))
            return XmlConvert::ToInt32(reader.ReadElementContentAsString());
    }
    // Elements without the attribute, or with String or an unlisted type name, arrive here and
    // stay text.
    return reader.ReadElementContentAsString();
}

} // namespace Vunel::BaseLib::Common
