#pragma once

#include <cstdint>

namespace Vunel::BaseLib::Hub {

enum class SocialPlatform : std::int32_t { None = 0, Facebook = 1, WeChat = 2 };

// "Timeine" is the name the share code uses.
enum class ShareMode : std::int32_t { None = 0, Session = 1, Timeine = 2 };

enum class ShareType : std::int32_t { None = 0, Text = 1, Image = 2, URL = 3 };

// What the native sharing side reports about a share.
enum class TencentResult : std::int32_t {
    None = 0,
    WeChatShareSuccess = 1,
    WeChatShareFailed = 2,
    WeChatShareUserCancel = 3,
};

}  // namespace Vunel::BaseLib::Hub
