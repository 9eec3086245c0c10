/*
 * Keeps the shared banner loader and decides which banner is on screen. A new working banner
 * replaces the old one through OnAdUpdated, while game states reach OnNext and show or hide the
 * current one. Both paths share WorkingAd and m_IsShowing.
 */
#include "BaseLib/Framework/Business/Ads/BannerLoader.h"

#include <algorithm>

#include "BaseLib/Framework/Business/Ads/AdNetwork.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

namespace {
std::shared_ptr<BannerLoader>& Slot() {
    static std::shared_ptr<BannerLoader> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] {
    if (auto& slot = Slot()) {
        // Unsubscribes first, because GameStateInfo was given a plain pointer to this loader.
        slot->Unsubscribe();
        slot.reset();
    }
}};
}  // namespace

BannerLoader& BannerLoader::GetSingleton() {
    auto& slot = Slot();
    // The constructor is private, so make_shared cannot be used. Shared ownership is still
    // required, since Update calls weak_from_this.
    if (!slot) slot.reset(new BannerLoader());
    return *slot;
}

void BannerLoader::SplitAdNetwork(AdNetwork* adNetwork) {
    if (!CanUse()) return;
    if (adNetwork && adNetwork->Banner) AddEx(adNetwork->Banner);
    AdLoader::SplitAdNetwork(adNetwork);
    ManageMemory();
}

void BannerLoader::ManageMemory() {
    const auto held = static_cast<std::int64_t>(m_Ads.size());
    const auto capacity = static_cast<std::int64_t>(b_ActualReserveCapcity);
    // With a capacity of 3, seven banners leave the flag false (7 - 3 = 4) and eight set it (5).
    // At or below capacity the flag keeps its last value.
    if (held > capacity) m_CanDestroy = held - capacity >= c_Redundancy;
}

void BannerLoader::OnAdUpdated(Pointer banner) {
    if (!banner || banner == WorkingAd) return;
    if (WorkingAd) {
        if (m_CanDestroy) WorkingAd->Destroy();
        else WorkingAd->Hide();
    }
    WorkingAd = std::move(banner);
    ShowOnWorkingAdUpdated();
}

void BannerLoader::ShowOnWorkingAdUpdated() {
    // Outside the listed states the new banner is only remembered; OnNext shows it later.
    if (m_IsStateBased && !m_IsShowing) return;
    if (WorkingAd) WorkingAd->Show();
}

void BannerLoader::OnNext(GameStateInfo* info) {
    if (!m_IsStateBased || !info || !m_GameStates) return;
    const auto& states = *m_GameStates;
    if (std::find(states.begin(), states.end(), info->GetState()) != states.end()) {
        m_IsShowing = true;
        if (WorkingAd) WorkingAd->Show();
    } else {
        m_IsShowing = false;
        if (WorkingAd) WorkingAd->Hide();
    }
}

void BannerLoader::Subscribe() { GameStateInfo::GetSingleton().Subscribe(this); }
void BannerLoader::Unsubscribe() { GameStateInfo::GetSingleton().Unsubscribe(this); }

void BannerLoader::SetIsStateBased(bool value) {
    // Set before subscribing, since OnNext ignores the state delivered at once while this is
    // false. It also ignores it while no states are set, so call SetGameStates first.
    m_IsStateBased = value;
    if (value) Subscribe();
}

void BannerLoader::Update() {
    if (!CanUse() || m_Ads.size() < 2) return;
    // Weak, so that the timer does not keep a reset loader alive.
    std::weak_ptr<AdLoader<Banner>> self = weak_from_this();
    m_UpdateTimer = SceneTimer::Create(r_RepeatRate, r_RepeatRate, [self] {
        if (auto loader = self.lock()) static_cast<BannerLoader&>(*loader).UpdateWorkingAd();
    });
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads
