#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "BaseLib/Framework/App/SceneTimer.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

class AdNetwork;

// The waterfall of one placement kind over every network's placement, in priority order. One
// placement is the working one (shown); up to two loaded spares wait in a queue. Loading is
// driven by one-shot polls of IsReady on scaled game time (SceneTimer):
// - single mode (capacity 0, one placement): load, poll after 5 s (nothing working yet) or 10 s
//   (working but not ready), promote at the first ready poll, reload when not ready;
// - reserve mode (capacity 1 or 2): load one candidate at a time, poll after 5 s (queue empty)
//   or 10 s, queue what became ready, promote the head when nothing works, UpdateWorkingAd
//   swaps in the next spare.
// A loader must be owned by a std::shared_ptr: its polls hold it weakly and do nothing once it
// is gone. Frame-loop thread only.
template <class T>
class AdLoader : public std::enable_shared_from_this<AdLoader<T>> {
public:
    using Pointer = std::shared_ptr<T>;
    static constexpr std::uint32_t c_OptimalReserveCapacity = 2;
    static constexpr float c_WorkingAdFirstCheckInterval = 5.0f;
    static constexpr float c_WorkingAdCheckInterval = 10.0f;
    static constexpr float c_SearchInterval_0 = 5.0f;
    static constexpr float c_SearchInterval_1 = 10.0f;

    virtual ~AdLoader() = default;

    // Subclasses append the network's placement first, then call this: it sets the spare
    // capacity from the number held (n - 1 below 3, else 2; unchanged for none).
    virtual void SplitAdNetwork(AdNetwork* /*adNetwork*/) {
        const std::size_t n = m_Ads.size();
        if (n == 0) return;
        b_ActualReserveCapcity = n < 3 ? static_cast<std::uint32_t>(n - 1) : c_OptimalReserveCapacity;
    }
    virtual void OnAdUpdated(Pointer ad) {
        if (ad && ad != WorkingAd) WorkingAd = std::move(ad);
    }

    void Load() {
        if (m_Ads.empty()) return;
        if (IsReserveMode()) LoadReserveAds();
        else LoadWorkingAd();
    }

    // Destroys every held placement and forgets them; the queue, the spare list and the working
    // placement are left as they are.
    void Destroy() {
        for (const Pointer& ad : m_Ads)
            if (ad) ad->Destroy();
        m_Ads.clear();
    }

    const Pointer& GetWorkingAd() const { return WorkingAd; }
    std::uint32_t GetActualReserveCapcity() const { return b_ActualReserveCapcity; }
    const std::vector<Pointer>& GetAds() const { return m_Ads; }
    const std::deque<Pointer>& GetReserveAdsQueue() const { return m_ReserveAdsQueue; }

protected:
    AdLoader() = default;

    bool IsReserveMode() const { return b_ActualReserveCapcity > 0; }
    bool Holds(const Pointer& ad) const { return std::find(m_Ads.begin(), m_Ads.end(), ad) != m_Ads.end(); }
    void AddEx(const Pointer& ad) {
        if (ad && !Holds(ad)) m_Ads.push_back(ad);
    }

    void UpdateWorkingAd() {
        if (!IsReserveMode()) {
            if (!WorkingAd) {
                if (m_Ads.size() == 1) RaiseAdUpdated(m_Ads.front());
            } else if (!WorkingAd->IsReady()) {
                CheckWorkingAdLoadSuccess();
            }
            return;
        }
        if (m_ReserveAdsQueue.empty()) return;
        const Pointer head = m_ReserveAdsQueue.front();
        if (!head || head == WorkingAd) return;
        m_ReserveAdsQueue.pop_front();
        RaiseAdUpdated(head);
        CheckReserveAdsLoadSuccess();
    }

    // The next spare to load: not working, not queued, never loaded as a spare; the first such
    // after the most recently queued spare, else the first.
    Pointer GetNextLoadAd() const {
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < m_Ads.size(); ++i) {
            const Pointer& ad = m_Ads[i];
            if (!ad || ad == WorkingAd || Contains(m_ReserveAdsQueue, ad) || Contains(m_LoadingReserveAds, ad)) continue;
            candidates.push_back(i);
        }
        if (candidates.empty()) return nullptr;
        std::size_t reference = 0;
        if (!m_ReserveAdsQueue.empty()) {
            auto it = std::find(m_Ads.begin(), m_Ads.end(), m_ReserveAdsQueue.back());
            if (it != m_Ads.end()) reference = static_cast<std::size_t>(it - m_Ads.begin());
        }
        if (candidates.back() > reference) {
            for (std::size_t index : candidates)
                if (index > reference) return m_Ads[index];
        }
        return m_Ads[candidates.front()];
    }

    std::vector<Pointer> m_Ads;
    Pointer WorkingAd;
    std::deque<Pointer> m_ReserveAdsQueue;
    std::uint32_t b_ActualReserveCapcity = 1;
    bool m_IsCheckingWorkingAd = false;
    std::vector<Pointer> m_LoadingReserveAds;  // every placement ever loaded as a spare
    bool m_IsCheckingReserveAds = false;

private:
    template <class C>
    static bool Contains(const C& items, const Pointer& ad) {
        return std::find(items.begin(), items.end(), ad) != items.end();
    }
    static void StartLoad(const Pointer& ad) { Engine::Tasks::Run(ad->Load()); }

    // Calls the most derived OnAdUpdated, as raising the private update event would.
    void RaiseAdUpdated(const Pointer& ad) { OnAdUpdated(ad); }

    template <class Method>
    void After(float delay, Method method) {
        std::weak_ptr<AdLoader> self = this->weak_from_this();
        SceneTimer::Create(delay, [self, method] {
            if (auto loader = self.lock()) ((*loader).*method)();
        });
    }

    void LoadWorkingAd() {
        if (IsReserveMode() || m_Ads.size() != 1 || !m_Ads.front()) return;
        StartLoad(m_Ads.front());
        CheckWorkingAdLoadSuccess();
    }

    void CheckWorkingAdLoadSuccess() {
        if (m_IsCheckingWorkingAd) return;
        float delay;
        if (WorkingAd) {
            if (WorkingAd->IsReady()) return;
            delay = c_WorkingAdCheckInterval;
        } else {
            delay = c_WorkingAdFirstCheckInterval;
        }
        m_IsCheckingWorkingAd = true;
        After(delay, &AdLoader::StartCheckWorkingAd);
    }

    void StartCheckWorkingAd() {
        m_IsCheckingWorkingAd = false;
        if (WorkingAd) {
            if (!WorkingAd->IsReady()) LoadWorkingAd();
            return;
        }
        if (m_Ads.size() != 1 || !m_Ads.front()) return;
        if (m_Ads.front()->IsReady()) UpdateWorkingAd();
        else LoadWorkingAd();
    }

    void LoadReserveAds() {
        if (!IsReserveMode() || m_ReserveAdsQueue.size() >= b_ActualReserveCapcity) return;
        Pointer next = GetNextLoadAd();
        if (!next) return;
        if (!Contains(m_LoadingReserveAds, next)) m_LoadingReserveAds.push_back(next);
        StartLoad(next);
        CheckReserveAdsLoadSuccess();
    }

    void CheckReserveAdsLoadSuccess() {
        if (m_IsCheckingReserveAds || !IsReserveMode()) return;
        float delay;
        if (m_ReserveAdsQueue.empty()) delay = c_SearchInterval_0;
        else if (m_ReserveAdsQueue.size() < b_ActualReserveCapcity) delay = c_SearchInterval_1;
        else return;
        m_IsCheckingReserveAds = true;
        After(delay, &AdLoader::StartCheckReserveAds);
    }

    void StartCheckReserveAds() {
        m_IsCheckingReserveAds = false;
        const std::vector<Pointer> loading = m_LoadingReserveAds;
        for (const Pointer& ad : loading)
            if (ad && ad->IsReady()) AddToReserveAdsQueue(ad);
        if (m_ReserveAdsQueue.size() < b_ActualReserveCapcity) LoadReserveAds();
    }

    void AddToReserveAdsQueue(const Pointer& ad) {
        if (!ad || ad == WorkingAd || Contains(m_ReserveAdsQueue, ad)) return;
        m_ReserveAdsQueue.push_back(ad);
        if (!WorkingAd) UpdateWorkingAd();
    }
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads

// Runs the waterfall again after every close of a full-screen placement.
template <class T>
class FullScreenAdLoader : public Vunel::BaseLib::Framework::Business::Ads::AdLoader<T> {
public:
    void OnFullScreenAdClosed() { this->UpdateWorkingAd(); }

protected:
    // Hooks the loader's close step on the placement (after the record's callback the placement
    // registered itself, so the hub's handler runs first) and appends the placement.
    void Hold(const std::shared_ptr<T>& ad) {
        if (!ad) return;
        std::weak_ptr<Vunel::BaseLib::Framework::Business::Ads::AdLoader<T>> self = this->weak_from_this();
        ad->Closed.Add([self] {
            if (auto loader = self.lock()) static_cast<FullScreenAdLoader&>(*loader).OnFullScreenAdClosed();
        });
        this->AddEx(ad);
    }
};

namespace Vunel::BaseLib::Framework::Business::Ads {

class Interstitial;
class Reward;

class InterstitialLoader final : public FullScreenAdLoader<Interstitial> {
public:
    static std::shared_ptr<InterstitialLoader> Create() { return std::shared_ptr<InterstitialLoader>(new InterstitialLoader()); }
    void SplitAdNetwork(AdNetwork* adNetwork) override;

private:
    InterstitialLoader() = default;
};

class RewardLoader final : public FullScreenAdLoader<Reward> {
public:
    static std::shared_ptr<RewardLoader> Create() { return std::shared_ptr<RewardLoader>(new RewardLoader()); }
    void SplitAdNetwork(AdNetwork* adNetwork) override;

private:
    RewardLoader() = default;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
