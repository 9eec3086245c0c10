/*
 * Runs a banner's life from load to refresh to destruction. LoadAd registers the view and asks the
 * house-ad server for an outcome, which arrives later in Complete; with an ad held, Complete
 * starts a timer whose refresh ends in Complete again, and so the cycle continues. Queued
 * callbacks and the registry hold views weakly, so neither keeps a dropped view alive. Each call
 * is logged before any check, so calls on a destroyed view still appear in the log.
 */
#include "Sdk/Ads/BannerView.h"

#include <algorithm>

#include "Engine/Core/StateReset.h"
#include "Sdk/Ads/AdCallLog.h"
#include "Sdk/Ads/AdSerial.h"
#include "Sdk/Ads/HouseAdServer.h"

namespace Sdk::Ads {

namespace {
std::vector<std::weak_ptr<BannerView>>& Registry() {
    static std::vector<std::weak_ptr<BannerView>> s_Views;
    return s_Views;
}
// Raised by the constructor and lowered only by the first Destroy; the destructor leaves it alone.
int s_Undestroyed = 0;
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    Registry().clear();
    s_Undestroyed = 0;
}};
}  // namespace

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : m_UnitId(std::move(unitId)), m_Size(size), m_Position(position), m_Serial(Detail::NextSerial()) {
    ++s_Undestroyed;
    AdCallLog::Record(Name() + ".Create(" + m_UnitId + "," + std::to_string(size.Width) + "x" +
                      std::to_string(size.Height) + "," + ToString(position) + ")");
}

BannerView::~BannerView() = default;

std::string BannerView::Name() const { return "BannerView#" + std::to_string(m_Serial); }

void BannerView::LoadAd(const AdRequest& request) {
    AdCallLog::Record(Name() + ".LoadAd(" + request.DescribeExtras() + ")");
    if (m_Destroyed) return;
    auto& registry = Registry();
    std::erase_if(registry, [](const std::weak_ptr<BannerView>& v) { return v.expired(); });
    std::weak_ptr<BannerView> self = weak_from_this();
    if (self.expired()) return;  // not owned by a shared_ptr: nobody could hear the result
    // Repeated loads must not register a view twice, or GetLiveViews would return it twice.
    const bool known = std::any_of(registry.begin(), registry.end(), [&](const auto& v) { return v.lock().get() == this; });
    if (!known) registry.push_back(self);

    const HouseAdServer::Decision decision = HouseAdServer::DecideLoad(AdKind::Banner, m_UnitId);
    HouseAdServer::Deliver(decision.DueTime, [self, outcome = static_cast<int>(decision.Outcome)] {
        if (auto view = self.lock()) view->Complete(false, outcome);
    });
}

void BannerView::Complete(bool refresh, int outcome) {
    if (m_Destroyed) return;
    const auto result = static_cast<AdOutcome>(outcome);
    if (result == AdOutcome::Fill) {
        // Only a game-made load that brings the first ad turns the view on, even after an earlier
        // Hide. Later fills and refreshes leave the current choice alone.
        if (!m_HasAd && !refresh) m_Visible = true;
        m_HasAd = true;
        AdCallLog::Record(Name() + ".OnAdLoaded");
        OnAdLoaded.Raise();
        ScheduleRefresh();
        return;
    }
    const AdError error = ToLoadError(result);
    AdCallLog::Record(Name() + ".OnAdFailedToLoad(" + ToString(error.Code) + ")");
    OnAdFailedToLoad.Raise(error);
    if (m_HasAd) ScheduleRefresh();  // a failed refresh keeps the last ad and tries again later
}

void BannerView::ScheduleRefresh() {
    const float interval = HouseAdServer::GetConfig().BannerRefreshInterval;
    // One timer at a time: a further LoadAd that fills while one is pending must not start a
    // second refresh cycle. An interval of 0 or less turns refreshing off.
    if (m_RefreshScheduled || interval <= 0.0f) return;
    m_RefreshScheduled = true;
    std::weak_ptr<BannerView> self = weak_from_this();
    HouseAdServer::Deliver(HouseAdServer::Now() + interval, [self] {
        auto view = self.lock();
        if (!view || view->m_Destroyed) return;
        // Cleared before the result is known, since Complete schedules the next round and would
        // otherwise be turned away.
        view->m_RefreshScheduled = false;
        const HouseAdServer::Decision decision = HouseAdServer::DecideLoad(AdKind::Banner, view->m_UnitId);
        HouseAdServer::Deliver(decision.DueTime, [self, outcome = static_cast<int>(decision.Outcome)] {
            if (auto v = self.lock()) v->Complete(true, outcome);
        });
    });
}

void BannerView::Show() {
    AdCallLog::Record(Name() + ".Show");
    if (!m_Destroyed) m_Visible = true;
}

void BannerView::Hide() {
    AdCallLog::Record(Name() + ".Hide");
    if (!m_Destroyed) m_Visible = false;
}

void BannerView::Destroy() {
    AdCallLog::Record(Name() + ".Destroy");
    if (m_Destroyed) return;
    m_Destroyed = true;
    --s_Undestroyed;
    m_Visible = false;
    m_HasAd = false;
    // Leaving the registry here makes the view's strip go at the next Refresh, even if the owner
    // keeps the pointer. Expired entries are swept out too.
    std::erase_if(Registry(), [this](const std::weak_ptr<BannerView>& v) {
        auto view = v.lock();
        return !view || view.get() == this;
    });
}

float BannerView::GetHeightInPixels() const {
    return static_cast<float>(m_Size.Height) * HouseAdServer::GetDensity();
}

std::vector<std::shared_ptr<BannerView>> BannerView::GetLiveViews() {
    std::vector<std::shared_ptr<BannerView>> views;
    // Registration happens when a load is asked for, so a view listed here may still have no ad;
    // IsDisplayed tells.
    for (const auto& weak : Registry())
        if (auto view = weak.lock(); view && !view->m_Destroyed) views.push_back(view);
    return views;
}

int BannerView::GetUndestroyedCount() { return s_Undestroyed; }

}  // namespace Sdk::Ads
