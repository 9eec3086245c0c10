// The asynchronous entry of XmlHelper, apart from the parser so that tools which only parse (the
// fuzz target) need not build coroutines.

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Common/XmlHelper.h"

namespace Vunel::BaseLib::Common {

Engine::Task<std::optional<XmlValueMap>> XmlHelper::RunReadXMLData(std::string xmlData, std::string elementName,
                                                                    std::string keyTag)
{
    if (!StringEx::IsValid(xmlData) || !StringEx::IsValid(elementName))
        co_return std::nullopt;
    // The worker touches only this frame's copies of the arguments and its own reader and map.
    co_await Engine::Tasks::SwitchToThreadPool();
    std::optional<XmlValueMap> result;
    std::exception_ptr error;
    try {
        result = ReadXmlData(xmlData, elementName, keyTag);
    } catch (...) {
        error = std::current_exception();
    }
    co_await Engine::Tasks::SwitchToMainThread();
    if (error)
        std::rethrow_exception(error);
    co_return result;
}

} // namespace Vunel::BaseLib::Common
