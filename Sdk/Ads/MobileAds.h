#pragma once

#include <functional>

namespace Sdk::Ads {

// The mobile-ads SDK's entry point. Initialisation takes the house-ad server's init latency and
// completes on the frame loop; loads made before it are served after it (HouseAdServer).
class MobileAds {
public:
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
    // Calls of Initialize since the last reset.
    static int GetInitializeCount();
};

}  // namespace Sdk::Ads
