/*
 * Runs an AdMob banner from choosing its size to showing its view. The constructor derives edge
 * and size from the position and stop line held in Ads::Banner, using pixel heights measured once
 * and cached until the Framework reset. Request hands RequestNow to the shared routine; RequestNow
 * builds a view and starts its load, and the view's events then update readiness and report the
 * outcome.
 */
#include "BaseLib/Framework/Business/Ads/AdMob/Banner.h"

#include <cmath>

#include "BaseLib/Framework/Business/Ads/AdMob/AdSDK.h"
#include "BaseLib/Framework/Business/Ads/AdMob/PlacementRoutines.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Render/Screen.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

namespace {

// The unit id the measurement view uses; it is never loaded or shown.
constexpr const char* kMeasurementUnitId = "house/test-banner";

struct Measurement {
    std::uint32_t min = 0;
    std::uint32_t max = 0;
};

std::optional<Measurement>& MeasuredSlot() {
    static std::optional<Measurement> s_Measured;
    return s_Measured;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { MeasuredSlot().reset(); }};

const Measurement& Measured() {
    auto& slot = MeasuredSlot();
    if (!slot) {
        auto view = std::make_shared<Sdk::Ads::BannerView>(kMeasurementUnitId, Sdk::Ads::AdSize::Banner(),
                                                           Sdk::Ads::AdPosition::TopRight);
        // The ratio is screen pixels per unit of AdSize height. If a banner of height 50 measured
        // 150 pixels, the ratio would be 3 and a leaderboard of height 90 would come out as 270
        // pixels, without a second view being created.
        const float ratio = view->GetHeightInPixels() / static_cast<float>(Sdk::Ads::AdSize::Banner().Height);
        view->Destroy();
        slot = Measurement{static_cast<std::uint32_t>(ratio * static_cast<float>(Sdk::Ads::AdSize::Banner().Height)),
                           static_cast<std::uint32_t>(ratio * static_cast<float>(Sdk::Ads::AdSize::Leaderboard().Height))};
    }
    return *slot;
}

}  // namespace

std::uint32_t Banner::GetMinMobilPixelHeight() { return Measured().min; }
std::uint32_t Banner::GetMaxMobilPixelHeight() { return Measured().max; }

Banner::Banner(std::shared_ptr<Ads::BannerParam> param) : Ads::Banner(std::move(param)) {
    // The class is final, so this virtual call made during construction reaches the override
    // below.
    InitBannerPos(b_IsBannerPosInited);
}

// Example with a screen height of 2000, min 150 and max 270, which puts the upper limit at 405. At
// the bottom edge, y = 200 gives a banner, 300 a leaderboard and 500 nothing. At the top edge the
// gap is 2000 - y, so y = 1800 gives a banner, 1700 a leaderboard and 1500 nothing. A gap of
// exactly 270 or 405 counts as a leaderboard at both edges.
std::optional<Sdk::Ads::AdSize> Banner::GetAdSize(Business::BannerPosition position, float y, int screenHeight,
                                                  std::uint32_t min, std::uint32_t max) {
    const float maxF = static_cast<float>(max);
    if (position == Business::BannerPosition::Top) {
        // Compared on y rather than on the gap. The differences are taken in 64 bits: with
        // unsigned pixel heights a screen shorter than a leaderboard would wrap around.
        const auto h = static_cast<std::int64_t>(screenHeight);
        const float belowMin = static_cast<float>(h - static_cast<std::int64_t>(min));
        const float belowMax = static_cast<float>(h - static_cast<std::int64_t>(max));
        const float belowLimit = static_cast<float>(screenHeight) - c_MaxLimit * maxF;
        if (y > belowMin || y > belowMax) return Sdk::Ads::AdSize::Banner();
        if (y >= belowLimit) return Sdk::Ads::AdSize::Leaderboard();
        // A y that is not a number fails the comparisons above and also ends here.
        return std::nullopt;
    }
    const float gap = y;
    if (gap < maxF) return Sdk::Ads::AdSize::Banner();
    if (gap <= c_MaxLimit * maxF) return Sdk::Ads::AdSize::Leaderboard();
    return std::nullopt;  // a larger gap, or not a number
}

void Banner::InitBannerPos(bool& isBannerPosInited) {
    switch (Ads::Banner::BannerPosition) {
        case Business::BannerPosition::Top: m_BannerPosition = Sdk::Ads::AdPosition::Top; break;
        case Business::BannerPosition::Bottom: m_BannerPosition = Sdk::Ads::AdPosition::Bottom; break;
        default:
            // A position other than Top or Bottom clears both the flag and the size; RequestNow
            // checks them and reports a failed load.
            isBannerPosInited = false;
            m_AdSize.reset();
            return;
    }
    isBannerPosInited = true;
    if (!b_Param) {
        m_AdSize.reset();
        return;
    }
    // The size is fixed here from the current stop line and screen height; later changes to either
    // count only once this method runs again.
    m_AdSize = GetAdSize(Ads::Banner::BannerPosition, Ads::Banner::StopScreenY, Engine::Screen::GetHeight(),
                         GetMinMobilPixelHeight(), GetMaxMobilPixelHeight());
}

Engine::Task<void> Banner::Load() { return LoadRoutine(std::static_pointer_cast<Banner>(shared_from_this())); }
Engine::Task<void> Banner::Request() {
    return RequestRoutine(std::static_pointer_cast<Banner>(shared_from_this()), &Banner::RequestNow);
}

void Banner::RequestNow() {
    const auto& request = AdSDK::GetAdRequest();
    if (!request || !b_Id || !b_IsBannerPosInited || !m_AdSize) {
        OnLoadFailed(this);
        return;
    }
    b_IsRequesting = true;
    if (m_BannerView) m_BannerView->Destroy();
    m_BannerView = std::make_shared<Sdk::Ads::BannerView>(*b_Id, *m_AdSize, m_BannerPosition);
    // The view lives no longer than this placement, which owns it.
    m_BannerView->OnAdLoaded.Add([this] { OnBannerLoaded(); });
    m_BannerView->OnAdFailedToLoad.Add([this](const Sdk::Ads::AdError&) { OnBannerFailedToLoad(); });
    m_BannerView->OnAdOpening.Add([this] { OnOpening(this); });
    m_BannerView->OnAdClosed.Add([this] { OnClosed(this); });
    // Started last, after the handlers are attached, so that no load event can be missed.
    m_BannerView->LoadAd(*request);
}

void Banner::OnBannerLoaded() {
    // Set before success is reported, so that a listener asking IsReady() already gets true.
    m_IsReady = true;
    OnLoadSuccess(this);
    // The SDK shows a view when it loads; until the loader shows it, it must not stay up.
    if (!b_IsVisible) Hide();
}

void Banner::OnBannerFailedToLoad() {
    m_IsReady = false;
    OnLoadFailed(this);
}

bool Banner::Show() {
    if (!m_BannerView) return false;
    m_BannerView->Show();
    // Also matters when the view is still loading: OnBannerLoaded then leaves it on screen instead
    // of hiding it.
    b_IsVisible = true;
    return true;
}

void Banner::Hide() {
    if (!m_BannerView) return;
    b_IsVisible = false;
    m_BannerView->Hide();
}

void Banner::Destroy() {
    m_IsReady = false;
    // Must run while the view still exists: without one Hide returns early and b_IsVisible would
    // stay set.
    Hide();
    if (m_BannerView) m_BannerView->Destroy();
    m_BannerView.reset();
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
