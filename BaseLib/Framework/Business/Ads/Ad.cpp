/*
 * Turns a configured id into a trimmed copy, or nothing, so that users only need to test b_Id.
 */
#include "BaseLib/Framework/Business/Ads/Ad.h"

#include "BaseLib/Common/StringEx.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

std::optional<std::string> Ad::ValidId(std::string_view id) {
    if (!Common::StringEx::IsValid(id)) return std::nullopt;
    return std::string(Common::StringEx::Trim(id));
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
