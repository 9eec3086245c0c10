#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BaseLib/Framework/App/SceneTimer.h"
#include "BaseLib/Framework/Business/AdEventParam.h"
#include "BaseLib/Framework/Business/AdNetworkParam.h"
#include "BaseLib/Framework/Business/BannerPosition.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework::Business {

class AdPrivacy;
class BannerStop;
namespace Ads {
class AdNetworkLoader;
}

// The one facade through which the game uses ads: load after the consent is settled, ask
// whether an interstitial may show (InterstitialRule) or a rewarded ad is ready, show them,
// destroy everything at quit. The static events report the ads' lives (names spelt as the
// scene's handlers know them). Created on first use, which starts the interstitial clock.
//
// Rewarded pay-outs: a rewarded ad reports to whoever asked for it. ShowReward(requester)
// remembers the requester until the ad has closed; listeners of Rewarded and RewardClosed act
// only when IsRewardFor(themselves) (or the object they stand for) holds, so a pay-out started
// from one button reaches only that button.
class AdHub {
public:
    static constexpr float c_TryLoadInternal = 60.0f;  // seconds between load retries offline

    static inline Engine::Event<> InterstitilaOpening{"AdHub.InterstitilaOpening"};
    static inline Engine::Event<> InterstitilaClosed{"AdHub.InterstitilaClosed"};
    static inline Engine::Event<> RewardOpening{"AdHub.RewardOpening"};
    static inline Engine::Event<std::uint32_t> Rewarded{"AdHub.Rewarded"};
    static inline Engine::Event<> RewardClosed{"AdHub.RewardClosed"};

    static AdHub& GetSingleton();

    // Measures the stop line (banner edge, gap, state-based banners), then loads the component's
    // records. Nothing without a component; with no records only the measurement runs.
    void Load(AdPrivacy* adPrivacy, BannerStop* bannerStop);
    // Builds new networks now, or every 60 s until the network is available (one retry timer).
    void Load(AdPrivacy* adPrivacy, std::vector<AdNetworkParam> records);

    bool CanInterstitialShow(bool isUnconditional);
    bool ShowInterstitial(bool isUnconditional);
    bool IsRewardReady() const;
    bool ShowReward(Engine::Object* requester = nullptr);
    // Whether the rewarded ad now showing (or whose events are being delivered) was asked for by
    // requester. False for null.
    bool IsRewardFor(const Engine::Object* requester) const;
    void DestroyAllAds();

    bool IsInterstitialReady() const;
    bool IsInterstitialOrRewardLoaded() const;
    static std::uint32_t MinMobileBannerPixelHeight();
    static std::uint32_t MaxMobileBannerPixelHeight();
    // Bottom when below half the screen height (integer pixels), else Top.
    static BannerPosition GetBannerPosition(float stopScreenY);
    static bool IsInUpper(float stopScreenY);

    const std::shared_ptr<Ads::AdNetworkLoader>& GetAdNetworkLoader() const { return m_AdNetworkLoader; }
    const Engine::Ref<SceneTimer>& GetLoadTimer() const { return m_LoadTimer; }

private:
    // No hub and no handlers; builds started before see another generation. The placements' statics
    // too, which only the hub writes.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    AdHub();

    void ImproveAdNetworkParams(BannerStop* bannerStop);
    void StartLoadAsync();
    void OnLoadTimerElapsed();
    static Engine::Task<void> LoadAsync(std::vector<AdNetworkParam> records, std::shared_ptr<AdEventParam> eventParam,
                                        std::uint64_t generation);

    static void InterstitialOpeningEventHanlder();
    static void InterstitialClosedEventHanlder();
    static void RewardOpeningHandler();
    static void RewardEventHanlder(std::uint32_t amount);
    static void RewardClosedHandler();

    std::shared_ptr<AdEventParam> m_AdEventParam;
    std::optional<std::vector<AdNetworkParam>> m_AdNetworkParams;
    Engine::Ref<SceneTimer> m_LoadTimer;
    std::shared_ptr<Ads::AdNetworkLoader> m_AdNetworkLoader;
    Engine::Ref<Engine::Object> m_RewardRequester;
    bool m_HasRewardRequester = false;
};

}  // namespace Vunel::BaseLib::Framework::Business
