/*
 * Turns a result name into its enum value by a linear search of a fixed table.
 */
#include "BaseLib/Hub/TencentResultParse.h"

#include <array>
#include <utility>

namespace Vunel::BaseLib::Hub {

TencentResult TencentResultParse::FromString(std::optional<std::string_view> str) {
    // A new TencentResult value needs a row here, otherwise its name is parsed as None and looks
    // like an unknown one.
    static constexpr std::array<std::pair<std::string_view, TencentResult>, 4> c_Names{{
        {"None", TencentResult::None},
        {"WeChatShareSuccess", TencentResult::WeChatShareSuccess},
        {"WeChatShareFailed", TencentResult::WeChatShareFailed},
        {"WeChatShareUserCancel", TencentResult::WeChatShareUserCancel},
    }};
    if (!str || str->empty()) return TencentResult::None;
    for (const auto& [name, value] : c_Names)
        if (*str == name) return value;
    return TencentResult::None;
}

}  // namespace Vunel::BaseLib::Hub
