#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameState.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SceneTimer.h"
#include "BaseLib/Framework/Business/Ads/AdLoader.h"
#include "BaseLib/Framework/Business/Ads/Banner.h"

namespace Vunel::BaseLib::Framework::Business::Ads {

// The one banner waterfall, shared by every network build: the banners of every AdHub::Load
// accumulate here. When state-based, banners show only in GameStates. With two banners or more,
// Update starts a 120 s rotation; once it holds five banners more than its capacity, a banner
// rotated out is destroyed instead of hidden. Frame-loop thread only.
class BannerLoader final : public AdLoader<Banner>,
                           public Common::IObserver<GameStateInfo>,
                           public Common::ISubscriber {
public:
    static constexpr int c_Redundancy = 5;

    static BannerLoader& GetSingleton();

    void SplitAdNetwork(AdNetwork* adNetwork) override;
    void OnAdUpdated(Pointer banner) override;

    void OnNext(GameStateInfo* info) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    // Not state-based, or the states are set.
    bool CanUse() const { return !m_IsStateBased || m_GameStates.has_value(); }
    // With two banners or more, a repeating rotation timer (first after 120 s). Timers from
    // earlier calls keep running.
    void Update();

    bool IsStateBased() const { return m_IsStateBased; }
    // True subscribes to the game state, which delivers the current state at once.
    void SetIsStateBased(bool value);
    const std::optional<std::vector<GameState>>& GetGameStates() const { return m_GameStates; }
    void SetGameStates(std::vector<GameState> states) { m_GameStates = std::move(states); }

    bool GetCanDestroy() const { return m_CanDestroy; }
    const Engine::Ref<SceneTimer>& GetUpdateTimer() const { return m_UpdateTimer; }

private:
    BannerLoader() = default;
    void ManageMemory();
    void ShowOnWorkingAdUpdated();

    bool m_CanDestroy = false;
    const float r_RepeatRate = 120.0f;
    Engine::Ref<SceneTimer> m_UpdateTimer;
    bool m_IsStateBased = false;
    std::optional<std::vector<GameState>> m_GameStates;
    bool m_IsShowing = false;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads
