#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Sdk/Ads/AdTypes.h"

namespace Sdk::Ads {

// A banner ad view at an edge of the screen. Hold it in a std::shared_ptr: events are delivered
// (on the frame loop, after the house-ad server's latency) only while it is owned that way and
// not destroyed. A view shows itself when its first ad loads; Show and Hide switch it; calls on
// a destroyed view do nothing. A loaded view refreshes its ad every BannerRefreshInterval: a
// failed refresh raises OnAdFailedToLoad and keeps the last ad on screen.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // The view's height on this device: the size's dp height times the density. Known from
    // construction, before the SDK is initialised.
    float GetHeightInPixels() const;

    Engine::Event<> OnAdLoaded{"BannerView.OnAdLoaded"};
    Engine::Event<const AdError&> OnAdFailedToLoad{"BannerView.OnAdFailedToLoad"};
    Engine::Event<> OnAdOpening{"BannerView.OnAdOpening"};
    Engine::Event<> OnAdClosed{"BannerView.OnAdClosed"};

    int GetSerial() const { return m_Serial; }
    const std::string& GetUnitId() const { return m_UnitId; }
    AdSize GetSize() const { return m_Size; }
    AdPosition GetPosition() const { return m_Position; }
    bool HasAd() const { return m_HasAd; }
    bool IsVisible() const { return m_Visible; }
    bool IsDestroyed() const { return m_Destroyed; }
    // On screen: an ad is loaded, the view is visible and not destroyed.
    bool IsDisplayed() const { return m_HasAd && m_Visible && !m_Destroyed; }

    // Views that have loaded at least once and are not destroyed, oldest first (what the window
    // draws).
    static std::vector<std::shared_ptr<BannerView>> GetLiveViews();
    // Views constructed and not yet destroyed, however their owners dropped them: a view dropped
    // without Destroy stays counted, as a native view would stay alive. Leaks show here.
    static int GetUndestroyedCount();

private:
    void Complete(bool refresh, int outcome);
    void ScheduleRefresh();
    std::string Name() const;

    std::string m_UnitId;
    AdSize m_Size;
    AdPosition m_Position;
    int m_Serial = 0;
    bool m_HasAd = false;
    bool m_Visible = false;
    bool m_Destroyed = false;
    bool m_RefreshScheduled = false;
};

}  // namespace Sdk::Ads
