#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "BaseLib/Framework/Business/Ads/Banner.h"
#include "Sdk/Ads/AdTypes.h"
#include "Sdk/Ads/BannerView.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// An AdMob banner: placed at the hub's edge, sized to fit the gap to the stop line (a standard
// banner below the leaderboard's height, a leaderboard up to 1.5 times it, none above), one SDK
// view per request. A new request destroys the view of the previous one, and a destroyed
// placement keeps no view, so no view is ever left on screen out of reach.
class Banner final : public Ads::Banner {
public:
    static constexpr float c_MaxLimit = 1.5f;

    explicit Banner(std::shared_ptr<Ads::BannerParam> param);

    bool IsReady() const override { return m_IsReady; }
    bool Show() override;
    void Hide() override;
    void Destroy() override;
    Engine::Task<void> Load() override;
    Engine::Task<void> Request() override;
    void InitBannerPos(bool& isBannerPosInited) override;

    // Pixel heights of a standard banner and a leaderboard on this device, measured once with a
    // throw-away view (before the SDK is initialised).
    static std::uint32_t GetMinMobilPixelHeight();
    static std::uint32_t GetMaxMobilPixelHeight();
    // The size rule for a stop line y (screen pixels from the bottom) at that edge.
    static std::optional<Sdk::Ads::AdSize> GetAdSize(Business::BannerPosition position, float y, int screenHeight,
                                                     std::uint32_t min, std::uint32_t max);

    const std::optional<Sdk::Ads::AdSize>& GetChosenSize() const { return m_AdSize; }
    Sdk::Ads::AdPosition GetSdkPosition() const { return m_BannerPosition; }
    const std::shared_ptr<Sdk::Ads::BannerView>& GetBannerView() const { return m_BannerView; }

private:
    void RequestNow();
    void OnBannerLoaded();
    void OnBannerFailedToLoad();

    Sdk::Ads::AdPosition m_BannerPosition = Sdk::Ads::AdPosition::Bottom;
    std::optional<Sdk::Ads::AdSize> m_AdSize;
    bool m_IsReady = false;
    std::shared_ptr<Sdk::Ads::BannerView> m_BannerView;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
