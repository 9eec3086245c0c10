// libFuzzer target for the XML value reader: any text, read as a section, must give a table or
// nothing, never a crash, a hang or a leak. Needs only the parser sources, so it also builds
// directly (seed corpus: fuzz/corpus/XmlHelper, copied to a scratch directory first):
//   clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. fuzz/XmlHelperFuzz.cpp \
//     BaseLib/Common/{XmlHelper,LogWriter,StringEx,Uri}.cpp Engine/Serialization/Xml{Reader,Convert}.cpp \
//     -lpugixml -o /tmp/XmlHelperFuzz && /tmp/XmlHelperFuzz -max_total_time=60 /tmp/xml-corpus

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/XmlHelper.h"
#include "Engine/Serialization/XmlException.h"
#include "Engine/Serialization/XmlReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        Vunel::BaseLib::Common::LogWriter::SetSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    using Vunel::BaseLib::Common::XmlHelper;
    (void)XmlHelper::ReadXmlData(text, "Strings");
    (void)XmlHelper::ReadXmlData(text, "v:Company", "Key");

    // The reader on its own, every node and attribute lookup.
    try {
        Engine::XmlReader reader(text);
        while (reader.Read()) {
            (void)reader.GetAttribute("ActualType");
            if (reader.GetNodeType() == Engine::XmlNodeType::Element && reader.GetLocalName().size() % 2 == 0)
                (void)reader.ReadElementContentAsString();
        }
    } catch (const Engine::XmlException&) {
    }
    return 0;
}
