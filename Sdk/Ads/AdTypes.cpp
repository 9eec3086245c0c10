/*
 * Turns ad enums and request extras into the short text that the SDK objects put in their call-log
 * lines.
 */
#include "Sdk/Ads/AdTypes.h"

namespace Sdk::Ads {

const char* ToString(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    // Reached only by a value outside the enumerators, such as a bad cast from int.
    return "?";
}

const char* ToString(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::InvalidRequest: return "InvalidRequest";
        case AdErrorCode::InternalError: return "InternalError";
    }
    return "?";
}

std::string AdRequest::DescribeExtras() const {
    std::string text;
    for (const auto& [key, value] : m_Extras) {
        // The comma goes before each pair but the first, so a=1 and b=2 give "a=1,b=2".
        if (!text.empty()) text += ',';
        text += key + '=' + value;
    }
    return text;
}

}  // namespace Sdk::Ads
