#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vunel::BaseLib::Framework::Business {
class AdPrivacy;
}

namespace Vunel::BaseLib::Framework::Business::Ads {

// Base of every SDK object and placement. Placements are owned by std::shared_ptr (the loaders
// share them, and their asynchronous loads keep them alive while they run).
class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;

    // The consent record handed to the last AdHub::Load; null before it. Read by the networks.
    static inline AdPrivacy* Privacy = nullptr;

    // The id of this SDK object or placement, trimmed; none when the configured id is not
    // valid text.
    std::optional<std::string> b_Id;

protected:
    Ad() = default;
    static std::optional<std::string> ValidId(std::string_view id);
};

class AdSDK : public Ad {
public:
    explicit AdSDK(std::string_view id) { b_Id = ValidId(id); }
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
