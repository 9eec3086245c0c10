#include "BaseLib/Framework/Business/Ads/Ad.h"

#include <cctype>

#include "BaseLib/Common/StringEx.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

std::optional<std::string> Ad::ValidId(std::string_view id) {
    if (!Common::StringEx::IsValid(id)) return std::nullopt;
    std::size_t begin = 0, end = id.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(id[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(id[end - 1]))) --end;
    return std::string(id.substr(begin, end - begin));
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
