#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Sdk/Ads/AdTypes.h"
#include "Sdk/Ads/HouseAdServer.h"

namespace Sdk::Ads {

// What interstitial and rewarded ads share: load, loaded state with expiry, show and the
// events. Hold them in a std::shared_ptr (events reach only objects owned that way). A shown
// ad is no longer loaded and can be loaded again. Events come on the frame loop: opening the
// frame after Show, then, when the ad is dismissed, closed (a rewarded ad's reward first, in the
// same frame). A load made while one is in flight is ignored (logged), as is Show on an ad that
// is not loaded or while another full-screen ad is up.
class FullScreenAdObject : public std::enable_shared_from_this<FullScreenAdObject> {
public:
    virtual ~FullScreenAdObject() = default;
    FullScreenAdObject(const FullScreenAdObject&) = delete;
    FullScreenAdObject& operator=(const FullScreenAdObject&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();

    Engine::Event<> OnAdLoaded{"FullScreenAd.OnAdLoaded"};
    Engine::Event<const AdError&> OnAdFailedToLoad{"FullScreenAd.OnAdFailedToLoad"};
    Engine::Event<> OnAdOpening{"FullScreenAd.OnAdOpening"};
    Engine::Event<> OnAdClosed{"FullScreenAd.OnAdClosed"};

    AdKind GetKind() const { return m_Kind; }
    int GetSerial() const { return m_Serial; }
    const std::string& GetUnitId() const { return m_UnitId; }
    bool IsDestroyed() const { return m_Destroyed; }
    std::string Name() const;

    // The presenter's calls while the ad is up.
    void DeliverOpening();
    void DeliverDismissed(bool rewardEarned);

protected:
    FullScreenAdObject(AdKind kind, std::string unitId, const char* typeName);
    virtual void DeliverReward() {}

private:
    void Complete(int outcome);

    AdKind m_Kind;
    std::string m_UnitId;
    const char* m_TypeName;
    int m_Serial = 0;
    bool m_Loading = false;
    bool m_Loaded = false;
    double m_LoadedAt = 0.0;
    bool m_Destroyed = false;
};

class InterstitialAd final : public FullScreenAdObject {
public:
    explicit InterstitialAd(std::string unitId);
};

class RewardedAd final : public FullScreenAdObject {
public:
    explicit RewardedAd(std::string unitId);

    Engine::Event<const AdReward&> OnUserEarnedReward{"RewardedAd.OnUserEarnedReward"};

private:
    void DeliverReward() override;
};

}  // namespace Sdk::Ads
