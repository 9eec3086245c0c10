#pragma once

#include <string>

#include "BaseLib/Common/XmlHelper.h"

namespace Vunel::BaseLib::Framework {

// The text form of a value read from an XML table: text as it is, True/False, decimal integers,
// the shortest float that reads back the same, and dates as MM/dd/yyyy HH:mm:ss.
std::string ToText(const Common::XmlValue& value);

}  // namespace Vunel::BaseLib::Framework
