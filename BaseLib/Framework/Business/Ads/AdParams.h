#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Vunel::BaseLib::Framework::Business::Ads {

// The network's app id (the scene sets it; only Android's is read).
struct AdSDKParam {
    std::string Android;
    std::string iOS;
    const std::string& GetAppId() const { return Android; }
};

// A placement's unit id and, filled at run time by the scheduler, the hub's callbacks.
struct AdParam {
    std::string Android;
    std::string iOS;
    std::function<void()> Opening;
    std::function<void()> Closed;
    const std::string& GetUnitId() const { return Android; }
};

struct BannerParam : AdParam {};
struct FullScreenAdParam : AdParam {};
struct InterstitialParam : FullScreenAdParam {};
struct RewardParam : FullScreenAdParam {
    std::function<void(std::uint32_t)> Rewarded;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
