#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Ads {

// Every call the game makes into the ads SDK and every event it delivers, as one line each, in
// order: "MobileAds.Initialize", "BannerView#3.LoadAd(npa=1)", "AdColony.SetGDPRRequired(true)",
// "BannerView#3.OnAdLoaded". Tests compare these lists; a debug overlay can show the tail.
// Frame-loop thread only.
class AdCallLog {
public:
    static void Record(std::string line);
    static const std::vector<std::string>& GetCalls();
    // The lines that start with prefix, in order.
    static std::vector<std::string> Matching(std::string_view prefix);
    static void Clear();
};

}  // namespace Sdk::Ads
