/*
 * Holds the single full-screen ad that is up and drives it to its end. Begin fills the slot and
 * queues Tick; the first Tick opens the ad, and later ones queue themselves again until a close
 * request or the dismiss policy ends it. GetCurrent derives the overlay state from the clock on
 * demand, for viewers and for Tick alike.
 */
#include "Sdk/Ads/FullScreenPresenter.h"

#include "Engine/Core/StateReset.h"
#include "Sdk/Ads/FullScreenAdObject.h"

namespace Sdk::Ads {

namespace {

struct Current {
    // Weak, so being on screen does not keep an ad alive that its owner has dropped.
    std::weak_ptr<FullScreenAdObject> ad;
    AdKind kind = AdKind::Interstitial;
    std::string label;
    bool opened = false;
    double openedAt = 0.0;
    bool closeRequested = false;
};

std::optional<Current>& Slot() {
    static std::optional<Current> s_Current;
    return s_Current;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    Slot().reset();
    FullScreenPresenter::ShowingChanged.Clear();
}};

float DurationOf(AdKind kind) {
    const HouseAdConfig& c = HouseAdServer::GetConfig();
    return kind == AdKind::Rewarded ? c.RewardedDuration : c.InterstitialDuration;
}

}  // namespace

bool FullScreenPresenter::IsShowing() { return Slot().has_value(); }

std::optional<FullScreenPresenter::Overlay> FullScreenPresenter::GetCurrent() {
    const auto& slot = Slot();
    if (!slot) return std::nullopt;
    Overlay overlay;
    overlay.Kind = slot->kind;
    overlay.Label = slot->label;
    overlay.Duration = DurationOf(slot->kind);
    // Time counts from the opening, not from Begin, so it stays 0 until the first Tick.
    overlay.Elapsed = slot->opened ? static_cast<float>(HouseAdServer::Now() - slot->openedAt) : 0.0f;
    overlay.CloseAllowed = slot->opened && overlay.Elapsed >= HouseAdServer::GetConfig().CloseAllowedAfter;
    overlay.RewardEarned = slot->kind == AdKind::Rewarded && slot->opened && overlay.Elapsed >= overlay.Duration;
    return overlay;
}

void FullScreenPresenter::RequestClose() {
    auto overlay = GetCurrent();
    // Only marks the wish; the next Tick does the closing. A request before close is allowed is
    // dropped, not remembered.
    if (overlay && overlay->CloseAllowed) Slot()->closeRequested = true;
}

void FullScreenPresenter::Begin(std::shared_ptr<FullScreenAdObject> ad) {
    if (!ad || IsShowing()) return;
    Current current;
    current.kind = ad->GetKind();
    current.label = std::string(current.kind == AdKind::Rewarded ? "Test rewarded ad #" : "Test interstitial #") +
                    std::to_string(ad->GetSerial());
    current.ad = ad;
    Slot() = std::move(current);
    ShowingChanged.Raise(true);
    HouseAdServer::Deliver(HouseAdServer::Now(), &FullScreenPresenter::Tick);
}

void FullScreenPresenter::Tick() {
    auto& slot = Slot();
    if (!slot) return;
    std::shared_ptr<FullScreenAdObject> ad = slot->ad.lock();
    // An ad dropped or destroyed while up just frees the slot: no reward and no closed event
    // follow.
    if (!ad || ad->IsDestroyed()) {
        slot.reset();
        ShowingChanged.Raise(false);
        return;
    }
    if (!slot->opened) {
        slot->opened = true;
        slot->openedAt = HouseAdServer::Now();
        ad->DeliverOpening();
        HouseAdServer::Deliver(HouseAdServer::Now(), &FullScreenPresenter::Tick);
        return;
    }
    // A copy, because the slot is emptied before the reward is decided. With a duration of 30,
    // closing at 10 earns nothing and closing at 30 earns the reward.
    const Overlay overlay = *GetCurrent();
    const HouseAdConfig& config = HouseAdServer::GetConfig();
    bool dismiss = slot->closeRequested;
    switch (config.Dismiss) {
        case DismissPolicy::WatchFully: dismiss = dismiss || overlay.Elapsed >= overlay.Duration; break;
        case DismissPolicy::CloseEarly: dismiss = dismiss || overlay.Elapsed >= config.CloseEarlyAfter; break;
        // These two add no time limit of their own, so only an accepted close request ends the ad.
        case DismissPolicy::NeverClose:
        case DismissPolicy::User: break;
    }
    if (!dismiss) {
        HouseAdServer::Deliver(HouseAdServer::Now(), &FullScreenPresenter::Tick);
        return;
    }
    // Cleared before the events, so that a handler may show the next ad at once.
    slot.reset();
    ShowingChanged.Raise(false);
    ad->DeliverDismissed(overlay.RewardEarned);
}

}  // namespace Sdk::Ads
